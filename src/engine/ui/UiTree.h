#pragma once
// UiTree: the walks over a canvas's tree that drawing and hit testing share, so both agree on
// what shows and in which order. Internal to engine/ui.
//
// A node shows when its object is active and it carries no switched-off canvas; its subtree
// shows only if it does. Drawing order is depth first, a parent before its children, earlier
// siblings before later ones; hit testing visits the exact reverse.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::uitree {

inline bool NodeShows(const GameObject& go) {
  if (!go.IsAlive() || !go.activeSelf()) return false;
  const Canvas* c = go.GetComponent<Canvas>();
  return !c || c->enabled();
}

// f(GameObject&) for every showing node below and including `node` (which must show).
template <class F>
void WalkDrawOrder(Transform& node, F& f) {
  if (RectTransform* rt = RectOf(node.gameObject())) rt->Sync();
  f(*node.gameObject());
  // Index loop over a copy-free view: f must not change the tree.
  const auto& kids = node.children();
  for (size_t i = 0; i < kids.size(); ++i)
    if (NodeShows(*kids[i]->gameObject())) WalkDrawOrder(*kids[i], f);
}

// The first graphic, topmost first, for which hit(Graphic&) holds.
template <class F>
Graphic* FindTopmost(Transform& node, F& hit) {
  if (RectTransform* rt = RectOf(node.gameObject())) rt->Sync();
  const auto& kids = node.children();
  for (size_t i = kids.size(); i-- > 0;)
    if (NodeShows(*kids[i]->gameObject()))
      if (Graphic* g = FindTopmost(*kids[i], hit)) return g;
  const auto& comps = node.gameObject()->components();
  for (size_t i = comps.size(); i-- > 0;) {
    auto* g = dynamic_cast<Graphic*>(comps[i].get());
    if (g && g->IsAlive() && g->enabled() && hit(*g)) return g;
  }
  return nullptr;
}

}  // namespace engine::uitree
