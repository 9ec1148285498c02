/*
 * Keeps the list of canvases and, per object, the canvas and graphics on it, and uses them for
 * layout, hit tests and drawing. RootCanvases gives the shared order, lowest first: BuildDrawLists
 * follows it and Raycast runs it backwards, so what is drawn last is hit first. Each of these
 * refreshes a canvas before reading it, so none relies on an earlier Layout call. Window points
 * have y down and world points y up, and the two conversions here join them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvasRenderer.h"
#include "engine/ui/UiTree.h"

namespace engine {

// The stored size stands in when there is no renderer or its window reports a zero width or
// height.
glm::vec2 UiSystem::screenSize() const {
  if (Renderer* r = Renderer::Find()) {
    glm::vec2 s = r->windowSize();
    if (s.x > 0.0f && s.y > 0.0f) return s;
  }
  return screenSize_;
}

void UiSystem::Register(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->IsAlive() && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // Creation order breaks ties, so switching a canvas off and on never moves it.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    // For example, (order 1, id 9), (order 0, id 12) and (order 0, id 4) sort to ids 4, 12, 9.
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->GetInstanceID() < b->GetInstanceID();
  });
  return out;
}

void UiSystem::AddGraphic(Graphic* graphic) {
  const GameObject* go = graphic->gameObject();
  std::vector<Graphic*>& list = nodes_[go].graphics;
  // Adding a graphic twice changes nothing, so it is never drawn double.
  if (std::find(list.begin(), list.end(), graphic) != list.end()) return;
  // Keep component order, so several graphics on one object draw as they were added.
  auto index = [go](const Graphic* g) {
    const auto& comps = go->components();
    for (size_t i = 0; i < comps.size(); ++i)
      if (comps[i].get() == g) return i;
    return comps.size();
  };
  size_t mine = index(graphic);
  // Inserts before the first graphic that comes later on the object: with components 1 and 4
  // listed, component 2 goes between them.
  auto at = std::find_if(list.begin(), list.end(), [&](const Graphic* g) { return index(g) > mine; });
  list.insert(at, graphic);
}

void UiSystem::RemoveGraphic(Graphic* graphic) {
  auto it = nodes_.find(graphic->gameObject());
  if (it == nodes_.end()) return;
  auto& list = it->second.graphics;
  list.erase(std::remove(list.begin(), list.end(), graphic), list.end());
  DropIfEmpty(it->first);
}

void UiSystem::AddCanvasObject(Canvas* canvas) { nodes_[canvas->gameObject()].canvas = canvas; }

void UiSystem::RemoveCanvasObject(Canvas* canvas) {
  auto it = nodes_.find(canvas->gameObject());
  // If another canvas has since taken the object's slot, it must not be cleared on behalf of this
  // one.
  if (it == nodes_.end() || it->second.canvas != canvas) return;
  it->second.canvas = nullptr;
  DropIfEmpty(it->first);
}

// Entries are keyed by object pointer, so one with neither canvas nor graphics is removed instead
// of outliving its object.
void UiSystem::DropIfEmpty(const GameObject* go) {
  auto it = nodes_.find(go);
  if (it != nodes_.end() && !it->second.canvas && it->second.graphics.empty()) nodes_.erase(it);
}

static glm::mat4 ParentWorld(const Canvas& c) {
  const Transform* p = c.transform().parent();
  return p ? p->localToWorldMatrix() : glm::mat4(1.0f);
}

// A hidden screen keeps the Transforms of its last layout; code that reads them when the screen
// opens (a panel sliding to a world position) must find the new window's places, not the old.
void UiSystem::SyncEveryRect() {
  std::vector<const Transform*> stack;
  for (const auto& [go, info] : nodes_) {
    Canvas* c = info.canvas;
    // Starting only at root canvases reaches nested ones through their parents, so no tree is
    // walked twice. Activity is not tested, which is how hidden screens get included.
    if (!c || !c->IsAlive() || !c->isRootCanvas()) continue;
    c->Refresh();
    stack.assign(1, &c->transform());
    while (!stack.empty()) {
      const Transform* t = stack.back();
      stack.pop_back();
      if (const RectTransform* rt = RectOf(t->gameObject())) rt->Sync();
      // Children after their parent: a child's anchors read its parent's new rectangle.
      for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
  }
}

void UiSystem::Layout() {
  // The full pass over hidden screens runs only when the size changed; otherwise just the showing
  // canvases are brought up to date.
  if (const glm::vec2 size = screenSize(); size != laidOutSize_) {
    laidOutSize_ = size;
    SyncEveryRect();
  }
  for (Canvas* c : RootCanvases()) {
    c->Refresh();
    uitree::SyncDrawOrder(*this, c->transform(), nullptr);
  }
}

// In a window 720 high, y 100 becomes 620 and 620 becomes 100 again, so each conversion undoes the
// other.
glm::vec2 UiSystem::WindowToWorld(glm::vec2 p) const { return {p.x, screenSize().y - p.y}; }
glm::vec2 UiSystem::WorldToWindow(glm::vec2 w) const { return {w.x, screenSize().y - w.y}; }

Graphic* UiSystem::Raycast(glm::vec2 windowPixel) {
  glm::vec2 world = WindowToWorld(windowPixel);
  std::vector<Canvas*> roots = RootCanvases();
  auto hit = [world](const Graphic& g, const uitree::Node& node) {
    if (!g.raycastTarget || !node.rect) return false;
    // The point is tested in the graphic's own space, so rotated and scaled rectangles are hit by
    // their true shape. With no local point it is a miss.
    std::optional<glm::vec2> local = WorldToLocal2D(node.world, world);
    return local && Contains(node.rect->rect(), *local);
  };
  // Counts down without the unsigned index passing zero: three canvases give 2, 1, 0, and none
  // skips the loop.
  for (size_t i = roots.size(); i-- > 0;) {
    roots[i]->Refresh();
    if (Graphic* g = uitree::FindTopmost(*this, roots[i]->transform(), ParentWorld(*roots[i]), nullptr, hit)) return g;
  }
  return nullptr;
}

std::vector<UiDrawList> UiSystem::BuildDrawLists() {
  std::vector<UiDrawList> lists;
  const float screenHeight = screenSize().y;
  for (Canvas* c : RootCanvases()) {
    c->Refresh();
    UiDrawList list;
    list.sortingOrder = c->sortingOrder;
    EmitCanvas(*c, ParentWorld(*c), screenHeight, list);
    lists.push_back(std::move(list));
  }
  return lists;
}

void UiSystem::Render() {
  Renderer* r = Renderer::Find();
  if (!r) return;
  for (UiDrawList& list : BuildDrawLists()) r->SubmitUi(std::move(list));
}

}  // namespace engine
