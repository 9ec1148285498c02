/*
 * Runs a builder inside a ConstructionScope that closes on return.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  ConstructionScope batch;
  return prefab(parent);
}

}  // namespace engine
