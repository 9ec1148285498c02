/*
 * Maps progress through tweeny's easing curves and converts between Ease values and their names.
 * ApplyEase settles both ends itself and sends whatever lies between to the matching curve through
 * Run, while EaseName and EaseFromName search the kNames table in opposite directions. A new
 * enumerator needs both a table row and a switch case: without the row its name reads as "Linear",
 * and without the case it eases linearly.
 */
#include "engine/tween/Easing.h"

#include <cstdint>  // tweeny needs this before its own headers
#include <tweeny/easing.h>

namespace engine {

namespace {
// Each tweeny curve is an object of its own type, so only a template can take them all.
template <class E>
float Run(const E& e, float t) {
  // Running from 0 to 1 makes the result the eased fraction itself. The end points must be floats,
  // since integer ones would make the result an integer and lose the fraction.
  return e.run(t, 0.0f, 1.0f);
}

struct Named {
  Ease ease;
  const char* name;
};
// EaseFromName compares these strings exactly, case included, so changing one changes which names
// it accepts.
constexpr Named kNames[] = {
    {Ease::Linear, "Linear"},
    {Ease::QuadraticIn, "QuadraticIn"},
    {Ease::QuadraticOut, "QuadraticOut"},
    {Ease::QuadraticInOut, "QuadraticInOut"},
    {Ease::CubicIn, "CubicIn"},
    {Ease::CubicOut, "CubicOut"},
    {Ease::CubicInOut, "CubicInOut"},
    {Ease::QuarticIn, "QuarticIn"},
    {Ease::QuarticOut, "QuarticOut"},
    {Ease::QuarticInOut, "QuarticInOut"},
    {Ease::QuinticIn, "QuinticIn"},
    {Ease::QuinticOut, "QuinticOut"},
    {Ease::QuinticInOut, "QuinticInOut"},
    {Ease::SinusoidalIn, "SinusoidalIn"},
    {Ease::SinusoidalOut, "SinusoidalOut"},
    {Ease::SinusoidalInOut, "SinusoidalInOut"},
    {Ease::ExponentialIn, "ExponentialIn"},
    {Ease::ExponentialOut, "ExponentialOut"},
    {Ease::ExponentialInOut, "ExponentialInOut"},
    {Ease::CircularIn, "CircularIn"},
    {Ease::CircularOut, "CircularOut"},
    {Ease::CircularInOut, "CircularInOut"},
    {Ease::BounceIn, "BounceIn"},
    {Ease::BounceOut, "BounceOut"},
    {Ease::BounceInOut, "BounceInOut"},
    {Ease::ElasticIn, "ElasticIn"},
    {Ease::ElasticOut, "ElasticOut"},
    {Ease::ElasticInOut, "ElasticInOut"},
    {Ease::BackIn, "BackIn"},
    {Ease::BackOut, "BackOut"},
    {Ease::BackInOut, "BackInOut"},
};
}  // namespace

float ApplyEase(Ease ease, float t) {
  // Answering the ends here keeps them exact whatever rounding a curve has, and clamps progress
  // outside the range: -0.2 gives 0 and 1.3 gives 1.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  using namespace tweeny;
  switch (ease) {
    case Ease::Linear: return Run(easing::linear, t);
    case Ease::QuadraticIn: return Run(easing::quadraticIn, t);
    case Ease::QuadraticOut: return Run(easing::quadraticOut, t);
    case Ease::QuadraticInOut: return Run(easing::quadraticInOut, t);
    case Ease::CubicIn: return Run(easing::cubicIn, t);
    case Ease::CubicOut: return Run(easing::cubicOut, t);
    case Ease::CubicInOut: return Run(easing::cubicInOut, t);
    case Ease::QuarticIn: return Run(easing::quarticIn, t);
    case Ease::QuarticOut: return Run(easing::quarticOut, t);
    case Ease::QuarticInOut: return Run(easing::quarticInOut, t);
    case Ease::QuinticIn: return Run(easing::quinticIn, t);
    case Ease::QuinticOut: return Run(easing::quinticOut, t);
    case Ease::QuinticInOut: return Run(easing::quinticInOut, t);
    case Ease::SinusoidalIn: return Run(easing::sinusoidalIn, t);
    case Ease::SinusoidalOut: return Run(easing::sinusoidalOut, t);
    case Ease::SinusoidalInOut: return Run(easing::sinusoidalInOut, t);
    case Ease::ExponentialIn: return Run(easing::exponentialIn, t);
    case Ease::ExponentialOut: return Run(easing::exponentialOut, t);
    case Ease::ExponentialInOut: return Run(easing::exponentialInOut, t);
    case Ease::CircularIn: return Run(easing::circularIn, t);
    case Ease::CircularOut: return Run(easing::circularOut, t);
    case Ease::CircularInOut: return Run(easing::circularInOut, t);
    case Ease::BounceIn: return Run(easing::bounceIn, t);
    case Ease::BounceOut: return Run(easing::bounceOut, t);
    case Ease::BounceInOut: return Run(easing::bounceInOut, t);
    case Ease::ElasticIn: return Run(easing::elasticIn, t);
    case Ease::ElasticOut: return Run(easing::elasticOut, t);
    case Ease::ElasticInOut: return Run(easing::elasticInOut, t);
    case Ease::BackIn: return Run(easing::backIn, t);
    case Ease::BackOut: return Run(easing::backOut, t);
    case Ease::BackInOut: return Run(easing::backInOut, t);
  }
  // Reached only by a value that no case above handles; its progress passes through unchanged.
  return t;
}

// The result points to a string literal, so it stays valid for the whole run and must not be
// freed.
const char* EaseName(Ease ease) {
  for (auto& n : kNames)
    if (n.ease == ease) return n.name;
  // The fallback keeps the result from ever being null.
  return "Linear";
}

// An unknown name gives nullopt instead of Linear, so a caller can tell a misspelling such as
// "linear" from a real choice.
std::optional<Ease> EaseFromName(const std::string& name) {
  for (auto& n : kNames)
    if (name == n.name) return n.ease;
  return std::nullopt;
}

}  // namespace engine
