// Tweens: five markers moved 10 m along x in one second by the engine's tween runner, each with
// its own easing, stepped by engine frames of a tenth of a second. Prints the table of their
// positions, so the curves read down the columns (BackOut overshoots past 10 before it settles;
// BounceOut touches 10 and falls back). Exits 1 if a marker does not end exactly on its target.
//   sample_tweens
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenRunner.h"

using namespace engine;

int main() {
  Engine& engine = Engine::Reset();
  engine.scenes().Register(0, "Tweens", [](Scene&) {});
  engine.scenes().LoadScene(0);

  const Ease eases[] = {Ease::Linear, Ease::QuadraticOut, Ease::SinusoidalInOut, Ease::BackOut, Ease::BounceOut};
  const glm::vec3 target(10.0f, 0.0f, 0.0f);
  std::vector<GameObject*> markers;
  for (Ease ease : eases) {
    GameObject* marker = GameObject::Create(EaseName(ease));
    Tweens::Move(marker, target, 1.0f).SetEase(ease);
    markers.push_back(marker);
  }

  std::printf("%5s", "t (s)");
  for (Ease ease : eases) std::printf(" %16s", EaseName(ease));
  std::printf("\n");
  for (int frame = 0; frame <= 12; ++frame) {
    if (frame > 0) engine.Frame(0.1f);
    std::printf("%5.1f", frame * 0.1f);
    for (GameObject* m : markers) std::printf(" %16.3f", m->transform().position().x);
    std::printf("\n");
  }

  int off = 0;
  for (GameObject* m : markers) {
    if (m->transform().position() != target || Tweens::IsTweening(m)) {
      std::printf("%s ended at %.6f, not on its target\n", m->name.c_str(), m->transform().position().x);
      ++off;
    }
  }
  Engine::Reset();
  return off == 0 ? 0 : 1;
}
