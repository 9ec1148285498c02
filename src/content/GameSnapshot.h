#pragma once
// The game's fields in the automation snapshot: "music" (the background track and whether it
// is heard) and "houseAds" (what the desktop ads show). The app reports the rest.
namespace content {

void RegisterGameSnapshot();

}  // namespace content
