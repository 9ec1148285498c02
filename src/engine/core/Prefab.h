#pragma once
// Prefab: a template is a function that builds an object tree under a parent. Instantiating
// it runs the builder as one construction batch, so every Awake of the new tree runs after the
// whole tree exists (and Start before its first frame).
#include <functional>

namespace engine {

class GameObject;
class Transform;

using Prefab = std::function<GameObject*(Transform* parent)>;

GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace engine
