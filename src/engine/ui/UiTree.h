#pragma once
// UiTree: the walks over a canvas's tree that drawing and hit testing share, so both agree on
// what shows and in which order. Internal to engine/ui.
//
// A node shows when its object is active and it carries no switched-off canvas; its subtree
// shows only if it does. Drawing order is depth first, a parent before its children, earlier
// siblings before later ones; hit testing visits the exact reverse. Each walk carries the
// world matrix and the parent rectangle down, and syncs every rectangle it passes.
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::uitree {

struct Node {
  GameObject& go;
  RectTransform* rect;     // nullptr: an object with no rectangle (drawn nothing)
  const glm::mat4& world;  // local to world
  const UiNodeInfo* info;  // nullptr: no canvas and no graphics
};

inline bool NodeShows(const UiSystem& ui, const GameObject& go) {
  if (!go.IsAlive() || !go.activeSelf()) return false;
  const UiNodeInfo* info = ui.NodeInfo(&go);
  return !info || !info->canvas || info->canvas->enabled();
}

// f(const Node&) for every showing node below and including `node` (which must show).
template <class F>
void WalkDrawOrder(const UiSystem& ui, Transform& node, const glm::mat4& parentWorld, const RectTransform* parentRect,
                   F& f) {
  GameObject& go = *node.gameObject();
  RectTransform* rt = RectOf(&go);
  if (rt) rt->SyncUnder(parentRect);
  const glm::mat4 world = parentWorld * node.localMatrix();
  f(Node{go, rt, world, ui.NodeInfo(&go)});
  // f must not change the tree.
  const auto& kids = node.children();
  for (size_t i = 0; i < kids.size(); ++i)
    if (NodeShows(ui, *kids[i]->gameObject())) WalkDrawOrder(ui, *kids[i], world, rt, f);
}

// WalkDrawOrder's rectangle syncs alone, in its order: what a layout pass needs, without the
// world matrices nobody reads there. Only where something changed (Transform::MarkChanged):
// a node whose own placement, rectangle or parts changed syncs with its whole subtree, since
// the children's places hang on its rectangle; elsewhere the walk follows the marks down. A
// hidden node keeps its marks for when it shows.
inline void SyncDrawOrder(const UiSystem& ui, Transform& node, const RectTransform* parentRect, bool all = false) {
  RectTransform* rt = RectOf(node.gameObject());
  if (rt && (all || node.changed())) rt->SyncUnder(parentRect);
  all = all || node.changed();  // read after the sync, which may have moved it
  bool stillBelow = false;
  const auto& kids = node.children();
  for (size_t i = 0; i < kids.size(); ++i) {
    Transform& kid = *kids[i];
    if (!all && !kid.changed() && !kid.changedBelow()) continue;
    if (NodeShows(ui, *kid.gameObject()))
      SyncDrawOrder(ui, kid, rt, all);
    else
      stillBelow = true;
  }
  node.ClearChanged(stillBelow);
}

// The first graphic, topmost first, for which hit(const Graphic&, const Node&) holds.
template <class F>
Graphic* FindTopmost(const UiSystem& ui, Transform& node, const glm::mat4& parentWorld, const RectTransform* parentRect,
                     F& hit) {
  GameObject& go = *node.gameObject();
  RectTransform* rt = RectOf(&go);
  if (rt) rt->SyncUnder(parentRect);
  const glm::mat4 world = parentWorld * node.localMatrix();
  const auto& kids = node.children();
  for (size_t i = kids.size(); i-- > 0;)
    if (NodeShows(ui, *kids[i]->gameObject()))
      if (Graphic* g = FindTopmost(ui, *kids[i], world, rt, hit)) return g;
  const UiNodeInfo* info = ui.NodeInfo(&go);
  if (!info) return nullptr;
  Node here{go, rt, world, info};
  for (size_t i = info->graphics.size(); i-- > 0;)
    if (hit(*info->graphics[i], here)) return info->graphics[i];
  return nullptr;
}

}  // namespace engine::uitree
