/*
 * Matches the badge and its two texts to the demo's state every frame.
 */
#include "game/levels/DemoBadge.h"

#include "game/levels/ShowMe.h"

namespace game {

void DemoBadge::Update() {
  const bool running = ShowMe::Running();
  if (badge && badge->activeSelf() != running) badge->SetActive(running);
  if (!running) return;
  // The phase is asked for only once a demo is known to run.
  const bool parked = ShowMe::Instance()->phase() == ShowMe::Phase::Parked;
  if (title) title->text = parked ? kParkedTitle : kDrivingTitle;
  if (line) line->text = parked ? kParkedLine : kDrivingLine;
}

}  // namespace game
