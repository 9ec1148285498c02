#pragma once
// ParkingSensors: the car's parking aid, on the gameplay screen.
//
// - Awake while the level is played, the engine runs and the car reverses or creeps (under
//   kActiveKmh). The leading bumper senses: the rear in reverse or rolling back, the front
//   going forward, both while the car nearly stands.
// - A box as wide and tall as the car's body is swept kRange ahead of each sensing bumper;
//   only colliders tagged "Obstacle" count (the ground, the bay and the passing cube do not).
//   One cast a frame at most (with both bumpers sensing they take turns), none while asleep.
// - The beeps quicken as the nearest obstacle nears (BeepInterval) and turn into a steady tone
//   at the last kSteady metres, through the AudioManager (silent while "SFX" is "OFF").
// - The bar at the screen's left edge fills and turns from green to amber to red, with the
//   distance in metres; it hides when nothing is in range or the sensors sleep.
#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace game {

class ParkingSensors : public engine::Behaviour {
 public:
  static constexpr float kRange = 2.5f;         // metres: silent and hidden beyond
  static constexpr float kSteady = 0.3f;        // metres: the steady tone under this
  static constexpr float kSlowestBeep = 0.8f;   // seconds between pips at kRange
  static constexpr float kFastestBeep = 0.1f;   // seconds between pips at kSteady
  static constexpr float kActiveKmh = 6.0f;     // walking pace
  static constexpr float kStandingKmh = 1.0f;   // both bumpers sense below this
  static constexpr float kNearMetres = 0.6f;    // the bar turns red under this
  static constexpr float kMiddleMetres = 1.5f;  // and amber under this

  enum class Bumpers : uint8_t { None = 0, Front = 1, Rear = 2, Both = 3 };

  // The car's solid body in its root's frame (forward is -z).
  struct Footprint {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
  };

  // Seconds between beeps for the nearest obstacle at `distance`: none beyond kRange (or with
  // nothing in range), 0 for the steady tone within kSteady, and in between a steady rise from
  // kSlowestBeep to kFastestBeep.
  static std::optional<float> BeepInterval(std::optional<float> distance);
  // Which bumpers sense for this engine, gear and speed (km/h, negative backwards).
  static Bumpers LeadingBumpers(bool engineRunning, bool reverseGear, float speedKmh);
  // The box of the car's solid colliders (triggers left out); none without any.
  static std::optional<Footprint> FootprintOf(const engine::GameObject& car);
  // The gap from the sensing bumpers to the nearest obstacle ahead of them, within kRange.
  static std::optional<float> Sense(const engine::GameObject& car, const Footprint& footprint, Bumpers bumpers);

  // The bar (scene data): its root, the track the fill grows along (left to right), the fill
  // (anchored at the track's left end) and the text.
  engine::Ref<engine::GameObject> bar;
  engine::Ref<engine::RectTransform> barTrack;
  engine::Ref<engine::UiImage> barFill;
  engine::Ref<engine::Text> barText;
  glm::vec4 farColor{0.30f, 0.80f, 0.36f, 1.0f};
  glm::vec4 middleColor{1.0f, 0.70f, 0.15f, 1.0f};
  glm::vec4 nearColor{0.93f, 0.22f, 0.18f, 1.0f};

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool active() const { return bumpers_ != Bumpers::None; }
  Bumpers bumpers() const { return bumpers_; }
  std::optional<float> distance() const { return distance_; }
  std::optional<float> beepInterval() const { return BeepInterval(distance_); }
  // Beeps played since the gameplay screen was shown (the steady tone counts once).
  int beeps() const { return beeps_; }

 private:
  void Sleep();
  void Sound(float deltaTime);
  void ShowBar();

  Bumpers bumpers_ = Bumpers::None;
  std::optional<float> distance_;
  std::optional<float> front_, rear_;  // each bumper's last reading
  bool frontNext_ = true;              // both sensing: whose turn comes next
  float sinceBeep_ = 0.0f;
  bool steady_ = false;
  int beeps_ = 0;
  engine::Ref<engine::GameObject> car_;
  std::optional<Footprint> footprint_;
};

}  // namespace game
