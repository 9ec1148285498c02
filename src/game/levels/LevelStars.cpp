/*
 * Rates a finished drive, words the result for the card and keeps the best stars per level. Rate
 * produces a StarResult, from which Lines takes its texts and count() the number that goes to Hint
 * or KeepBestStars. Reads of stored stars go through Stored, so a damaged value counts as none in
 * totals and comparisons alike.
 */
#include "game/levels/LevelStars.h"

#include <algorithm>
#include <cmath>

#include "game/core/PreferenceManager.h"
#include "game/levels/LevelCategory.h"

namespace game {

namespace {

std::string GearChanges(int n) {
  if (n == 0) return "no gear change";
  return std::to_string(n) + (n == 1 ? " gear change" : " gear changes");
}

// Whole seconds shown rounded up, so "took 45 s" under a par of 45 s always means within it.
int ShownSeconds(double seconds) { return static_cast<int>(std::ceil(std::max(0.0, seconds))); }

}  // namespace

float LevelStars::YawOffStraight(float vehicleYaw, float bayYaw) {
  // 90 is the worst possible answer and misses the straight limit. It also keeps a NaN from
  // reaching the integer conversion in Lines.
  if (!std::isfinite(vehicleYaw) || !std::isfinite(bayYaw)) return 90.0f;
  // The remainder by 180 makes nose in and tail in equal, and the next line folds it to the nearer
  // end of the axis. Against a bay at 0, a yaw of 178 gives 2 and a yaw of 350 gives 170, then 10.
  float off = std::fmod(std::fabs(vehicleYaw - bayYaw), 180.0f);
  return off > 90.0f ? 180.0f - off : off;
}

StarResult LevelStars::Rate(const StarFacts& facts, double seconds, float vehicleYaw, int gearChanges) {
  StarResult r;
  r.facts = facts;
  r.parked = true;
  r.seconds = seconds;
  r.gearChanges = gearChanges;
  r.yawOff = YawOffStraight(vehicleYaw, facts.bayYaw);
  // A course without a par time earns no time star.
  r.withinPar = facts.parSeconds > 0 && std::isfinite(seconds) && seconds <= facts.parSeconds;
  r.straight = r.yawOff <= kStraightDegrees;
  r.fewGearChanges = gearChanges <= facts.gearChangesNeeded;
  return r;
}

std::array<std::string, 3> LevelStars::Lines(const StarResult& r) {
  std::array<std::string, 3> lines;
  lines[0] = r.parked ? "Parked" : "Not parked";
  const std::string par = std::to_string(r.facts.parSeconds);
  // The verdict uses the exact time: under a par of 45, a drive of 45.2 s reads "Over 45 s (took
  // 46 s)".
  lines[1] = (r.withinPar ? "Within " : "Over ") + par + " s (took " + std::to_string(ShownSeconds(r.seconds)) + " s)";
  if (r.clean()) {
    lines[2] = "Straight, " + GearChanges(r.gearChanges);
  } else {
    // At least one half of the clean park failed, so this never stays empty. Being 7.3 degrees off
    // with 3 changes where 1 was needed gives "8 deg off straight, 3 gear changes (1 needed)".
    std::string missed;
    // Rounded up, so a miss never reads as within the limit.
    if (!r.straight) missed = std::to_string(static_cast<int>(std::ceil(r.yawOff))) + " deg off straight";
    if (!r.fewGearChanges) {
      if (!missed.empty()) missed += ", ";
      missed += GearChanges(r.gearChanges) + " (" + std::to_string(r.facts.gearChangesNeeded) + " needed)";
    }
    lines[2] = missed;
  }
  return lines;
}

std::string LevelStars::Hint(int stars) {
  switch (stars) {
    case 3: return "Parked to perfection!";
    case 2: return "Well parked!";
    case 1: return "Parked! Two more stars to earn.";
    default: return "";
  }
}

int LevelStars::Stored(int level) {
  if (level < 1 || level > LevelCategory::kCount * LevelCategory::kLevelsPerCategory) return 0;
  const int stars = PreferenceManager::LevelStars(level);
  return stars >= 1 && stars <= kMaxStars ? stars : 0;
}

int LevelStars::KeepBestStars(int level, int stars) {
  const int best = Stored(level);
  if (level < 1 || level > LevelCategory::kCount * LevelCategory::kLevelsPerCategory) return best;
  // An equal result is not written either: with 2 stored, only a 3 reaches the store.
  if (stars < 1 || stars > kMaxStars || stars <= best) return best;
  PreferenceManager::SetLevelStars(level, stars);
  return stars;
}

int LevelStars::CategoryTotal(int category) {
  if (category < 1 || category > LevelCategory::kCount) return 0;
  int total = 0;
  // Category 2 sums global levels 25 to 48.
  for (int n = 1; n <= LevelCategory::kLevelsPerCategory; ++n) total += Stored(n + LevelCategory::Offset(category));
  return total;
}

}  // namespace game
