#pragma once
// StateRegistry: named reports of the game's state for automation (the `state` and `expect`
// commands of scripts). Each subsystem registers a provider under a top-level name; the
// snapshot calls every provider each time it is taken, so a report is always current.
//
//   engine::StateRegistry::Get().Register("music", [] {
//     return nlohmann::json{{"track", track}, {"playing", playing}};
//   });
//
// - A provider returns null (nlohmann::json()) while what it reports does not exist (the
//   play-scene vehicle in the menu scene, say).
// - Registering a name again replaces the provider. Providers registered by a scene object
//   should be unregistered with it (OnDestroy), or test for the object's liveness.
// - A service: Engine::Reset() clears every provider.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/System.h"

namespace engine {

class StateRegistry : public System {
 public:
  using Provider = std::function<nlohmann::json()>;

  static StateRegistry& Get();

  void Register(const std::string& name, Provider provider);
  void Unregister(const std::string& name);
  bool Has(const std::string& name) const { return providers_.count(name) > 0; }
  std::vector<std::string> names() const;
  // The named report, or null when nothing is registered under the name.
  nlohmann::json Report(const std::string& name) const;

 private:
  std::map<std::string, Provider> providers_;
};

}  // namespace engine
