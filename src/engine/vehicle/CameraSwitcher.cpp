#include "engine/vehicle/CameraSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/vehicle/CarCamera.h"

namespace engine {

std::int32_t CameraSwitcher::Normalise(std::int32_t counter) {
  // A remembered number the game never writes (negative, say) starts again at the first view.
  if (counter > 4 || counter < 0) return 0;
  if (counter == 1) return 2;
  return counter;
}

void CameraSwitcher::Start() {
  counter_ = loadView ? loadView() : 0;
  ApplyView();
}

void CameraSwitcher::ChangeCamera() { ApplyView(); }

void CameraSwitcher::ApplyView() {
  // The first view is the remembered one; every later request moves on by one. The counter
  // is always normalised to 0..4 before it is kept, so the addition cannot overflow.
  if (!applied_)
    applied_ = true;
  else
    ++counter_;
  counter_ = Normalise(counter_);
  if (saveView) saveView(counter_);
  CarCamera* camera = carCamera ? carCamera.get() : gameObject()->GetComponent<CarCamera>();
  if (camera) camera->SetView(counter_);
}

}  // namespace engine
