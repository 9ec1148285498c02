#include "content/scenes/SceneBuilders.h"
#include "engine/core/GameObject.h"
#include "game/core/ReferenceManager.h"

namespace content {

void BuildPlayScene(engine::Scene&) {
  BuildDaylightLot();
  engine::GameObject::Create("ReferenceManager")->AddComponent<ReferenceManager>();
}

}  // namespace content
