// SteeringRamp: eases a driver's own steering (the keys, the d-pad, the stick) so that a key
// held down turns the wheel gradually, as a hand would, instead of snapping to full lock.
// Fine parking wants a slow turn in, a quick return to straight ahead; and the faster the
// car goes, the slower the wheel turns, so a short tap at speed is a small correction.
//
// How to use it
// - One per car, stepped once a frame with the request (-1..1), the car's speed and the
//   frame's game time: Step() returns the steer to ask of the car.
// - Towards a bigger lock it moves at 1 / lockSeconds per second, times SpeedFactor(speed);
//   back towards the middle (a key let go, a smaller request) at 1 / centreSeconds per
//   second. Reversing passes through the middle at the returning rate first.
// - The autopilot does not go through it: it steers the car directly.
#pragma once

namespace engine {

class SteeringRamp {
 public:
  // At a standstill or walking pace: from straight ahead to full lock, and back.
  float lockSeconds = 0.7f;
  float centreSeconds = 0.25f;
  // The turn-in rate is full up to slowFromKmh and falls to slowestFactor at slowestKmh.
  float slowFromKmh = 8.0f;
  float slowestKmh = 60.0f;
  float slowestFactor = 0.35f;

  // The share of the turn-in rate left at a speed (either direction).
  float SpeedFactor(float speedKmh) const;
  float Step(float request, float speedKmh, float dt);
  float value() const { return value_; }
  void Reset() { value_ = 0.0f; }

 private:
  float value_ = 0.0f;
};

}  // namespace engine
