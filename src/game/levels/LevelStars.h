#pragma once
// LevelStars: the one to three stars a passed level earns, and the best result kept per level.
//
// - One star for parking; one for parking within the level's par time; one for a clean park:
//   standing within kStraightDegrees of the bay's axis (nose in or tail in) after no more
//   D<->R switches than the reference route needs.
// - The best stars of level L live under "LEVEL_STARS_<L>" (PreferenceManager::LevelStarsKey)
//   as an int 1..3; a missing key, another kind or a value out of 1..3 reads as none (0).
// - KeepBestStars never lowers what is stored: a worse replay leaves the best standing.
#include <array>
#include <string>

namespace game {

// What the course says a clean, timely park is; content passes them in with the level record.
struct StarFacts {
  int parSeconds = 0;
  float bayYaw = 0.0f;
  int gearChangesNeeded = 0;
};

struct StarResult {
  bool parked = false;
  bool withinPar = false;
  bool straight = false;
  bool fewGearChanges = false;
  double seconds = 0.0;
  float yawOff = 0.0f;
  int gearChanges = 0;
  StarFacts facts;

  bool clean() const { return straight && fewGearChanges; }
  // 0 when the level did not park, else 1 to 3.
  int count() const { return parked ? 1 + (withinPar ? 1 : 0) + (clean() ? 1 : 0) : 0; }
};

class LevelStars {
 public:
  LevelStars() = delete;

  static constexpr int kMaxStars = 3;
  static constexpr float kStraightDegrees = 5.0f;

  // How far a car facing vehicleYaw stands off the bay's axis, in degrees 0..90: parked nose
  // in or tail in are both straight.
  static float YawOffStraight(float vehicleYaw, float bayYaw);
  // The stars of a park after `seconds` of play, standing at vehicleYaw, with gearChanges D<->R switches.
  static StarResult Rate(const StarFacts& facts, double seconds, float vehicleYaw, int gearChanges);

  // What earned or missed each star, one line a star, in the card's order.
  static std::array<std::string, 3> Lines(const StarResult& result);
  // The card's heading under the stars.
  static std::string Hint(int stars);

  // The best stars stored for global level 1..96, 0 for none or a value that is not 1..3.
  static int Stored(int level);
  // Stores stars for the level when it beats what is stored; returns the best now stored.
  static int KeepBestStars(int level, int stars);
  // The stars of a category's 24 levels summed (0..72), and that most it can hold.
  static int CategoryTotal(int category);
  static constexpr int kCategoryMost = 72;
};

}  // namespace game
