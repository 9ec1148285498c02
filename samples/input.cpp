// Input: a scripted player fed through the input service, as a backend or an automation script
// would feed it, and a table of what the game reads each frame through the Input facade. The
// Right arrow is held for eight frames ("Horizontal" eases in and out while the raw axis jumps),
// the mouse moves ("Mouse X" is its motion that frame), is pressed, dragged and let go, and a
// tap shorter than a frame is still seen down for one frame and up the next. Exits 1 if a press or a release goes
// unseen.
//   sample_input
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "engine/backend/null/NullInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

using namespace engine;

int main() {
  Engine& engine = Engine::Reset();
  engine.scenes().Register(0, "Input", [](Scene&) {});
  engine.scenes().LoadScene(0);
  InputSystem& in = Input::Service();
  in.SetBackend(std::make_unique<NullInput>());  // headless: nothing arrives but the script

  // What arrives before each frame.
  const std::map<int, std::function<void()>> script = {
      {1, [&] { in.KeyChange(Key::Right, true); }},
      {9, [&] { in.KeyChange(Key::Right, false); }},
      {12,
       [&] {
         in.MouseMove({400, 300});
       }},
      {14,
       [&] {
         in.MouseButton(0, true, {400, 300});
       }},
      {15,
       [&] {
         in.MouseMove({420, 296});
       }},
      {16,
       [&] {
         in.MouseMove({450, 290});
       }},
      {17,
       [&] {
         in.MouseButton(0, false, {450, 290});
       }},
      {18,
       [&] {
         in.MouseMove({80, 60});
       }},
      {19,
       [&] {
         in.MouseButton(0, true, {80, 60});
         in.MouseButton(0, false, {80, 60});
       }},
  };

  int rightDowns = 0, rightUps = 0, clicks = 0, releases = 0;
  std::printf("%5s %-14s %10s %8s %-10s %-12s %7s %7s\n", "frame", "Right", "Horizontal", "raw", "mouse 0", "position",
              "Mouse X", "touches");
  for (int frame = 1; frame <= 22; ++frame) {
    if (auto it = script.find(frame); it != script.end()) it->second();
    engine.Frame(1.0f / 60.0f);

    const char* right = Input::GetKeyDown(Key::Right) ? "down (pressed)"
                        : Input::GetKeyUp(Key::Right) ? "up (released)"
                        : Input::GetKey(Key::Right)   ? "held"
                                                      : "-";
    const char* mouse = Input::GetMouseButtonDown(0) ? "down"
                        : Input::GetMouseButtonUp(0) ? "up"
                        : Input::GetMouseButton(0)   ? "held"
                                                     : "-";
    rightDowns += Input::GetKeyDown(Key::Right);
    rightUps += Input::GetKeyUp(Key::Right);
    clicks += Input::GetMouseButtonDown(0);
    releases += Input::GetMouseButtonUp(0);
    glm::vec2 p = Input::mousePosition();
    std::printf("%5d %-14s %10.3f %8.0f %-10s %5.0f,%-6.0f %7.1f %7d\n", frame, right, Input::GetAxis("Horizontal"),
                Input::GetAxisRaw("Horizontal"), mouse, p.x, p.y, Input::GetAxis("Mouse X"), Input::touchCount());
  }
  Engine::Reset();
  const bool seen = rightDowns == 1 && rightUps == 1 && clicks == 2 && releases == 2;
  if (!seen)
    std::printf("expected one press and one release of Right and two of the mouse button; saw %d, %d, %d, %d\n",
                rightDowns, rightUps, clicks, releases);
  return seen ? 0 : 1;
}
