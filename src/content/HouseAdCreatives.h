#pragma once
// The house ads: on a desktop the game's ads promote the game's own categories and garage.
#include <vector>

#include "engine/ads/HouseAds.h"

namespace content {

std::vector<engine::HouseAd> HouseAdCreatives();

}  // namespace content
