#pragma once
// Frame timing. Game time is scaled by the time scale; unscaled time is not.
// Physics, delayed calls, coroutine waits and tweens run on game time.
namespace engine {

struct TimeState {
  double time = 0.0;
  double unscaledTime = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  long long frameCount = 0;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static long long frameCount();
  static constexpr float fixedDeltaTime = 1.0f / 120.0f;
};

}  // namespace engine
