#include "game/camera/Fps.h"

#include <cmath>

#include "engine/time/Time.h"

namespace game {

std::string Fps::Label(float framesPerSecond) {
  // nearbyint rounds in the current mode, ties to even by default.
  return "FPS :" + std::to_string(static_cast<long long>(std::nearbyint(framesPerSecond)));
}

void Fps::Start() { StartCoroutine(Sample()); }

engine::Coroutine Fps::Sample() {
  for (;;) {
    if (engine::Time::timeScale() != 1.0f) {
      label = "Pause";
      co_await engine::WaitForSeconds{0.5f};
      continue;
    }
    co_await engine::WaitForSeconds{0.1f};
    // One frame's rate, taken from the frame this step resumes in.
    const float frame = engine::Time::deltaTime();
    count = frame > 0.0f ? 1.0f / frame : 0.0f;
    label = Label(count);
    co_await engine::WaitForSeconds{0.5f};
  }
}

void Fps::OnGUI() {
  if (engine::Text* text = FPSText.get()) text->text = label;
}

}  // namespace game
