#pragma once
// UiInput: pointer dispatch to the UI's controls. Whoever owns input (the SDL event pump, a
// script, a test) calls the feeding functions as events arrive, in window pixels with the
// origin at the top-left (SDL's), and the controls react at once.
//
//   auto& ui = engine::Engine::Get().Service<engine::UiInput>();
//   ui.PointerDown(fingerId, x, y);   ...   ui.PointerUp(fingerId, x, y);
//
// - A press goes to the control of the topmost showing, raycast-target graphic under the
//   pointer (UiSystem::Raycast; later siblings and higher canvases are on top). A control that
//   is not interactable takes the press and ignores it.
// - A click is a press and a release on the same control, wherever the pointer went between.
// - Pointer ids: kMousePointer is the desktop mouse, which also hovers (highlighting what it is
//   over) while no button is held; any other id is a finger, gone once it comes up.
// - A held control that stops showing (its canvas switched off, its object deactivated) lets
//   go without a click at the next frame's start, or at once when it is itself switched off.
#include <cstdint>
#include <map>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class Graphic;
class Selectable;

class UiInput : public System {
 public:
  static constexpr std::int64_t kMousePointer = -1;

  // After the input service has fed this frame's events.
  Phase phase() const override { return Phase::UiPointer; }
  void BeginFrame() override { ReleaseHidden(); }

  // - Feeding.
  void PointerDown(std::int64_t id, glm::vec2 windowPixel);
  void PointerUp(std::int64_t id, glm::vec2 windowPixel);
  void PointerMove(std::int64_t id, glm::vec2 windowPixel);
  // A touch the system took away (a call came in): let go without a click.
  void PointerCancel(std::int64_t id);
  void PointerDown(std::int64_t id, float x, float y) { PointerDown(id, {x, y}); }
  void PointerUp(std::int64_t id, float x, float y) { PointerUp(id, {x, y}); }
  void PointerMove(std::int64_t id, float x, float y) { PointerMove(id, {x, y}); }
  // Down and up at one point (tests, automation).
  void Tap(glm::vec2 windowPixel, std::int64_t id = 0);

  // - Queries.
  // Whether a window point is over a raycast-target graphic of a showing canvas: input that
  // starts there belongs to the UI, not to the camera drag.
  bool IsOverUi(glm::vec2 windowPixel);
  // The same for a pointer's last known position; false for an unknown pointer.
  bool IsPointerOverUi(std::int64_t id);
  // Any known pointer over the UI.
  bool IsPointerOverUi();
  // The control a pointer is holding down, or nullptr.
  Selectable* HeldBy(std::int64_t id) const;
  std::optional<glm::vec2> PointerPosition(std::int64_t id) const;
  // The control that would take a press at that point, or nullptr.
  Selectable* ControlAt(glm::vec2 windowPixel);

  // Lets go of held controls that no longer show.
  void ReleaseHidden();

 private:
  struct Pointer {
    glm::vec2 position{0.0f};
    bool down = false;
    Ref<Selectable> pressed;
    Ref<Selectable> hovered;
  };
  void SetHover(Pointer& p, Selectable* now);

  std::map<std::int64_t, Pointer> pointers_;
};

// The control that handles a graphic: the nearest active and enabled Selectable on its object
// or above it, within its canvas.
Selectable* ControlOf(Graphic* graphic);

}  // namespace engine
