#pragma once
// EnvironmentBake: paints the category surroundings' textures (EnvironmentKit) on a worker
// thread while the player is still in the menus, so the first press of a level does not pay
// for them. The kit holds only CPU-side data (images, meshes, materials): the GL backend
// uploads it on the main thread when it is first drawn, as for any other texture.
//
// - StartAfterFirstFrame() arms it: the bake begins once the first frame has been presented
//   (start-up's own work comes first), once per engine, at a low CPU priority so it mostly
//   takes cores the frames leave idle. Nothing is baked if the kit already exists by then.
// - Install() puts the baked kit in place as the engine's EnvironmentKit if the bake is done;
//   otherwise (or without a bake) it does nothing and the kit is painted when first asked
//   for, as before. The play scene calls it before it dresses the surroundings.
#include <future>
#include <memory>

#include "engine/core/System.h"

namespace content::environment {
class EnvironmentKit;
}

namespace content {

class EnvironmentBake : public engine::System {
 public:
  ~EnvironmentBake() override;
  static void StartAfterFirstFrame();
  static void Install();

  void BeginFrame() override;
  void EndFrame() override { frameEnded_ = true; }

 private:
  void Start();

  bool armed_ = false;
  bool frameEnded_ = false;
  std::future<std::unique_ptr<environment::EnvironmentKit>> job_;
};

}  // namespace content
