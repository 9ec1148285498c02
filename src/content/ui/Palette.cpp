/*
 * Picks a swatch by category number: 3 gives the Warm colours, while 0 or 5 gives the same ones as
 * category 2.
 */
#include "content/ui/Palette.h"

namespace content::ui {

Swatch CategorySwatch(int category) {
  switch (category) {
    case 1: return palette::Beginner;
    case 2: return palette::Intermediate;
    case 3: return palette::Advance;
    case 4: return palette::Expert;
    default: return palette::Primary;
  }
}

}  // namespace content::ui
