#pragma once
// Easing curves for tweens: tweeny's set, by name. The default is Linear, as in tweeny.
#include <optional>
#include <string>

namespace engine {

enum class Ease {
  Linear,
  QuadraticIn,
  QuadraticOut,
  QuadraticInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  QuarticIn,
  QuarticOut,
  QuarticInOut,
  QuinticIn,
  QuinticOut,
  QuinticInOut,
  SinusoidalIn,
  SinusoidalOut,
  SinusoidalInOut,
  ExponentialIn,
  ExponentialOut,
  ExponentialInOut,
  CircularIn,
  CircularOut,
  CircularInOut,
  BounceIn,
  BounceOut,
  BounceInOut,
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  BackIn,
  BackOut,
  BackInOut,
};

// Maps progress 0..1 to eased progress (0 at 0, 1 at 1; Back and Elastic overshoot between).
float ApplyEase(Ease ease, float t);
const char* EaseName(Ease ease);
std::optional<Ease> EaseFromName(const std::string& name);

}  // namespace engine
