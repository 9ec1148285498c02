#pragma once
// UiSystem: the service that keeps the canvases of the running game.
//
// - screenSize(): the window in window pixels; the renderer's window when there is one, else
//   what SetScreenSize gave (headless runs and tests; 1920 x 1080 until told).
// - Each frame, at the start and again after LateUpdate, it places every enabled root canvas
//   for the window and brings every rectangle of the showing trees into step (RectTransform).
//   When the window's size has changed it brings every rectangle of every canvas into step,
//   hidden ones too, so a screen shown later reads the new layout from its Transforms at once.
// - Render(): when a renderer is installed, one draw list per root canvas, in drawing order.
// - Raycast(): the topmost raycast-target graphic under a window point, the hit test of the
//   pointer dispatch.
//
//   auto& ui = engine::Engine::Get().Service<engine::UiSystem>();
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/System.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Transform;

// What the tree walks need of one UI object, kept up to date by its components so the walks
// never search component lists.
struct UiNodeInfo {
  Canvas* canvas = nullptr;        // a canvas on the object, switched on or off
  std::vector<Graphic*> graphics;  // active and enabled graphics, in component order
};

class UiSystem : public System {
 public:
  // After input (which feeds the pointer dispatch), before the renderer draws.
  Phase phase() const override { return Phase::Ui; }
  void BeginFrame() override { Layout(); }
  void AfterLateUpdate() override { Layout(); }
  void Render() override;

  glm::vec2 screenSize() const;
  void SetScreenSize(glm::vec2 windowPixels) { screenSize_ = windowPixels; }

  // Canvases register themselves while enabled and active.
  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  // Enabled root canvases in drawing order (ascending sortingOrder, then creation order).
  std::vector<Canvas*> RootCanvases() const;

  // Graphics while active and enabled, canvases from Awake to destruction.
  void AddGraphic(Graphic* graphic);
  void RemoveGraphic(Graphic* graphic);
  void AddCanvasObject(Canvas* canvas);
  void RemoveCanvasObject(Canvas* canvas);
  const UiNodeInfo* NodeInfo(const GameObject* go) const {
    auto it = nodes_.find(go);
    return it == nodes_.end() ? nullptr : &it->second;
  }

  // Places the canvases and syncs the rectangles of every showing tree.
  void Layout();
  // The topmost raycast-target graphic under a window point (origin top-left), or nullptr.
  Graphic* Raycast(glm::vec2 windowPixel);
  // World space of the canvases (origin bottom-left, y up) from window pixels, and back.
  glm::vec2 WindowToWorld(glm::vec2 windowPixel) const;
  glm::vec2 WorldToWindow(glm::vec2 world) const;

  // What Render submits: one list per root canvas, in drawing order.
  std::vector<UiDrawList> BuildDrawLists();

 private:
  void DropIfEmpty(const GameObject* go);
  void SyncEveryRect();

  std::vector<Canvas*> canvases_;
  std::unordered_map<const GameObject*, UiNodeInfo> nodes_;
  glm::vec2 screenSize_{1920.0f, 1080.0f};
  glm::vec2 laidOutSize_{0.0f};  // the window size the last Layout saw
};

}  // namespace engine
