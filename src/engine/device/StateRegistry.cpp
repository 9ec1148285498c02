/*
 * Keeps providers in a map by name and runs one only when its report is asked for.
 */
#include "engine/device/StateRegistry.h"

#include "engine/core/Engine.h"

namespace engine {

StateRegistry& StateRegistry::Get() { return Engine::Get().Service<StateRegistry>(); }

// An empty provider erases the name instead of being stored, because calling an empty
// std::function in Report would throw.
void StateRegistry::Register(const std::string& name, Provider provider) {
  if (provider)
    providers_[name] = std::move(provider);
  else
    providers_.erase(name);
}

void StateRegistry::Unregister(const std::string& name) { providers_.erase(name); }

// The names come out sorted, as std::map iterates in key order.
std::vector<std::string> StateRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, provider] : providers_) out.push_back(name);
  return out;
}

nlohmann::json StateRegistry::Report(const std::string& name) const {
  auto it = providers_.find(name);
  return it == providers_.end() ? nlohmann::json() : it->second();
}

}  // namespace engine
