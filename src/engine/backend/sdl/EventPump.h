#pragma once
// EventPump: the SDL input backend. Once a frame (from the input service's BeginFrame) it
// drains SDL's event queue:
// - keyboard (by physical position, repeats ignored), mouse (SDL's mouse events made from
//   touches are dropped: the fingers arrive as fingers), mouse wheel, fingers (scaled from
//   SDL's 0..1 to window pixels), the first connected game controller (opened when it
//   appears, replaced by another when it goes), focus loss (nothing stays held);
// - the window's close button, which asks the device to quit;
// - anything else goes to the listeners (the window follows its resizes this way).
// It also rumbles the open controller, and says once when a vibration finds none.
// Built with takePlayerInput false (an automation script drives the game), the keyboard, mouse,
// fingers, pads and focus of the window system are left out: the script's input is the only
// input, so another window taking the focus or the pointer entering ours cannot release or
// move what the script holds. The close button and window events still arrive.
#include <functional>
#include <vector>

#include "engine/input/InputBackend.h"

union SDL_Event;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name for its type

namespace engine {

class EventPump final : public InputBackend {
 public:
  using Listener = std::function<void(const SDL_Event&)>;

  // Starts SDL's event and game controller subsystems (the video one belongs to the window).
  explicit EventPump(bool takePlayerInput = true);
  ~EventPump() override;
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  void Pump(InputSystem& input) override;
  bool Rumble(float lowFrequency, float highFrequency, int milliseconds) override;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  bool gamepadOpen() const { return controller_ != nullptr; }

 private:
  void Handle(const SDL_Event& event, InputSystem& input);
  void OpenController(int deviceIndex, InputSystem& input);
  void CloseController(InputSystem& input);

  std::vector<Listener> listeners_;
  _SDL_GameController* controller_ = nullptr;
  int controllerInstance_ = -1;
  bool noPadReported_ = false;
  bool started_ = false;
  bool takePlayerInput_ = true;
};

}  // namespace engine
