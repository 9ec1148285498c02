/*
 * Supplies a fixed list of house ads, joining their texts and icons with colours from the game's
 * palette.
 */
#include "content/HouseAdCreatives.h"

#include "content/ui/Icons.h"
#include "content/ui/Palette.h"

namespace content {

std::vector<engine::HouseAd> HouseAdCreatives() {
  using namespace ui;
  // The last colour of every entry; the one before it is the lip shade of the category advertised,
  // or violet for the garage.
  const glm::vec4 yellow = palette::Accent.face;
  // Values go by position, so each entry must keep the same order.
  return {
      {"BEGINNER LEVELS", "24 friendly courses to learn the ropes", "IN THE MAIN MENU", icons::Leaf,
       palette::Beginner.lip, yellow},
      {"THE GARAGE", "Five cars, seven colours each - paint yours!", "IN THE MAIN MENU", icons::PaintBrush,
       palette::Violet.lip, yellow},
      {"EXPERT LEVELS", "24 tight squeezes for the steadiest hands", "IN THE MAIN MENU", icons::Fire,
       palette::Expert.lip, yellow},
      {"INTERMEDIATE LEVELS", "Tighter turns and longer reverses", "IN THE MAIN MENU", icons::Road,
       palette::Intermediate.lip, yellow},
      {"ADVANCE LEVELS", "Narrow gates, sharp corners, no second tries", "IN THE MAIN MENU", icons::Bolt,
       palette::Advance.lip, yellow},
  };
}

}  // namespace content
