#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiCanvasRenderer.h"
#include "engine/ui/UiTree.h"

namespace engine {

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
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->GetInstanceID() < b->GetInstanceID();
  });
  return out;
}

void UiSystem::Layout() {
  for (Canvas* c : RootCanvases()) {
    c->Refresh();
    auto nothing = [](GameObject&) {};
    uitree::WalkDrawOrder(c->transform(), nothing);
  }
}

glm::vec2 UiSystem::WindowToWorld(glm::vec2 p) const { return {p.x, screenSize().y - p.y}; }
glm::vec2 UiSystem::WorldToWindow(glm::vec2 w) const { return {w.x, screenSize().y - w.y}; }

Graphic* UiSystem::Raycast(glm::vec2 windowPixel) {
  glm::vec2 world = WindowToWorld(windowPixel);
  std::vector<Canvas*> roots = RootCanvases();
  auto hit = [world](Graphic& g) {
    if (!g.raycastTarget) return false;
    RectTransform* rt = g.rectTransform();
    return rt && rt->ContainsWorldPoint(world);
  };
  for (size_t i = roots.size(); i-- > 0;) {
    roots[i]->Refresh();
    if (Graphic* g = uitree::FindTopmost(roots[i]->transform(), hit)) return g;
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
    EmitCanvas(*c, screenHeight, list);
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
