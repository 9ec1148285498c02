/*
 * Measures the active children that have a RectTransform, then places them from left to right
 * around the row's middle. Hidden ones take up neither width nor gap.
 */
#include "content/ui/CentredRow.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace content::ui {

void CentredRow::Arrange() {
  std::vector<engine::RectTransform*> shown;
  float total = 0.0f;
  engine::Transform& row = transform();
  for (int i = 0; i < row.childCount(); ++i) {
    engine::GameObject* child = row.GetChild(i)->gameObject();
    auto* rect = child->GetComponent<engine::RectTransform>();
    if (!rect || !child->activeSelf()) continue;
    shown.push_back(rect);
    total += rect->sizeDelta().x;
  }
  if (shown.empty()) return;
  total += gap * static_cast<float>(shown.size() - 1);
  // Two children 100 wide with a gap of 64 total 264, so x starts at -132 and the centres land at
  // -82 and 82.
  float x = -total * 0.5f;
  for (engine::RectTransform* rect : shown) {
    const float width = rect->sizeDelta().x;
    glm::vec3 at = rect->anchoredPosition();
    // Pinned by their bottom middle, as the cards' rows are.
    const float wanted = x + width * 0.5f;
    if (at.x != wanted) {
      at.x = wanted;
      rect->SetAnchoredPosition(at);
    }
    x += width + gap;
  }
}

}  // namespace content::ui
