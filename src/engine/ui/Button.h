#pragma once
// Button: a control that runs its click bindings when a pointer goes down and comes up on it.
//
// Each binding keeps the name of the handler method it calls (and its integer argument, if
// any), so automation scripts and tests can find a button by what it does:
//
//   button->Bind("onCarButtonClick", [h] { h->onCarButtonClick(); });
//   button->Bind("onLevelButtonClick", 7, [h] { h->onLevelButtonClick(7); });
//
// Bindings run in the order they were added. A button that is not interactable runs none.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class UiImage;

struct ClickBinding {
  std::string handler;
  std::optional<int> argument;
  std::function<void()> call;
};

class Button : public Selectable {
 public:
  std::vector<ClickBinding> onClick;

  Button& Bind(std::string handler, std::function<void()> call);
  Button& Bind(std::string handler, int argument, std::function<void()> call);
  // A binding to that handler (with that argument, when one is given).
  bool HasBinding(std::string_view handler, std::optional<int> argument = std::nullopt) const;

  // The button's image: its target graphic, or the image on its object.
  UiImage* image() const;

  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
