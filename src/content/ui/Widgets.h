#pragma once
// Widgets: the building blocks of every screen of the game, in its one visual language.
// Each function builds one finished piece under `parent`, placed by an engine::RectDef
// (RectAt / RectCentered / RectFill from engine/ui/UiFactory.h), in reference-canvas units
// (content/ui/Style.h), and hands back the parts a screen's handler needs to reach.
//
//   GameObject* screen = ScreenRoot("SettingsScreen", canvas);
//   Scrim(screen);
//   UiImage* card = Card("Card", screen, RectCentered({760, 520}));
//   CardTitle(card, "SETTINGS", icons::Cog);
//   ButtonParts close = CloseButton(card);
//   close.button->Bind("onCloseButtonClick", [h] { h->onCloseButtonClick(); });
//   ButtonParts play = ActionButton("Play", card, RectAt({0.5f, 0}, {0, 32}, {320, 72}),
//                                   {"PLAY", icons::Play, palette::Go});
//
// Every button has a face that says what it does: a label, or an icon with a caption. Icons
// come from Font Awesome 4.7 (engine/render/IconCodes.h, content/ui/Icons.h).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "content/ui/Palette.h"
#include "content/ui/Style.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiFocus.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
class Transform;
class UiImage;
}  // namespace engine
namespace game {
class GameScreen;
}  // namespace game

namespace content::ui {

// - Layout.

// A screen: a rectangle covering the canvas, hidden until the screen manager shows it.
engine::GameObject* ScreenRoot(const std::string& name, engine::Transform* canvas);
// An empty rectangle that groups others (a side panel, a row) or marks a point.
engine::GameObject* Group(const std::string& name, engine::Transform* parent, const engine::RectDef& def);

// - Surfaces.

// The dimmed backdrop behind a modal card; it also keeps presses off what lies beneath.
engine::UiImage* Scrim(engine::Transform* parent);

// The keyboard and pad focus ring: the highlight yellow with an ink edge, so it reads on white
// cards, coloured buttons and the sky alike.
engine::FocusRingStyle FocusRing();
// A full-screen gradient with two soft light spots (splash, loading).
engine::UiImage* Backdrop(engine::Transform* parent, const glm::vec4& top = palette::SkyTop,
                          const glm::vec4& bottom = palette::SkyBottom);
// The white rounded card that holds a screen's content, with its soft shadow.
engine::UiImage* Card(const std::string& name, engine::Transform* parent, const engine::RectDef& def,
                      const glm::vec4& color = palette::Card);
// A tinted well inside a card (a row's background, a tab track).
engine::UiImage* Well(const std::string& name, engine::Transform* parent, const engine::RectDef& def,
                      const glm::vec4& color = palette::CardTint, float radius = style::kWellRadius);
// The title of a card: a coloured ribbon across its top edge with an icon and the text.
engine::Text* CardTitle(engine::UiImage* card, const std::string& title, uint32_t icon = 0,
                        const Swatch& swatch = palette::Primary);

// - Text and icons.

struct TextSpec {
  float size = style::kBodySize;
  glm::vec4 color = palette::Ink;
  engine::FontId font = style::kBodyFont;
  engine::TextAlignH alignH = engine::TextAlignH::Center;
  engine::TextAlignV alignV = engine::TextAlignV::Middle;
  bool shadow = false;  // a soft drop shadow, for text straight on a backdrop
};
engine::Text* Label(const std::string& name, engine::Transform* parent, const engine::RectDef& def,
                    const std::string& text, const TextSpec& recipe = {});
engine::Text* Heading(const std::string& name, engine::Transform* parent, const engine::RectDef& def,
                      const std::string& text, const glm::vec4& color = palette::Ink);
// A Font Awesome glyph as an image (its sprite can be swapped for another icon).
engine::UiImage* IconImage(const std::string& name, engine::Transform* parent, const engine::RectDef& def,
                           uint32_t icon, const glm::vec4& color = palette::InkOnColour);
// An icon on a coloured disc.
engine::UiImage* IconDisc(const std::string& name, engine::Transform* parent, const engine::RectDef& def, uint32_t icon,
                          const Swatch& swatch);

// - Buttons. The button's rectangle includes its lip; the face sits on top of the lip.

struct ButtonSpec {
  std::string label;  // in capitals; "" for an icon-only face
  uint32_t icon = 0;  // 0: no icon
  Swatch swatch = palette::Primary;
  float textSize = style::kButtonTextSize;
};
struct ButtonParts {
  engine::Button* button = nullptr;
  engine::UiImage* face = nullptr;  // the pressed tint darkens it
  engine::UiImage* icon = nullptr;  // null without an icon
  engine::Text* label = nullptr;    // null without a label
  engine::GameObject* object() const;
};
// A button with a bare face, for faces laid out by hand (the main menu's category buttons).
ButtonParts PlainButton(const std::string& name, engine::Transform* parent, const engine::RectDef& def,
                        const Swatch& swatch, float radius = style::kButtonRadius);
// A chunky rounded button with the icon left of the label (or the icon alone, centred).
ButtonParts ActionButton(const std::string& name, engine::Transform* parent, const engine::RectDef& def,
                         const ButtonSpec& recipe);
// A round icon button; a caption, if given, sits under it (outside the button's rectangle).
ButtonParts RoundButton(const std::string& name, engine::Transform* parent, const engine::RectDef& def, uint32_t icon,
                        const Swatch& swatch, const std::string& caption = {},
                        const glm::vec4& captionColor = palette::InkOnColour);
// The red round close button at the top-right corner of a card, overlapping its edge.
ButtonParts CloseButton(engine::Transform* card, const std::string& name = "CloseButton");
// The round music button (a green note captioned MUSIC, named "MusicButton") with its two
// looks: the note painted while the music plays, struck through while it is off. It shows on.
struct MusicButtonParts : ButtonParts {
  engine::SpritePtr onSprite;
  engine::SpritePtr offSprite;
};
MusicButtonParts MusicButton(engine::Transform* parent, const engine::RectDef& def);

// A toggle row: icon disc, label, and at the right the switch whose picture tells on from off
// (Art::SwitchOn / SwitchOff). The whole row is the button.
struct ToggleParts {
  engine::Button* button = nullptr;
  engine::UiImage* switchImage = nullptr;
  engine::Text* label = nullptr;
  engine::GameObject* object() const;
};
ToggleParts ToggleRow(const std::string& name, engine::Transform* parent, const engine::RectDef& def,
                      const std::string& label, uint32_t icon, const Swatch& swatch, bool on = true);

// A choice: an icon disc, its label and a mark at the right telling the chosen one
// (Art::ChoiceOn / ChoiceOff). The whole row is the button.
struct ChoiceParts {
  engine::Button* button = nullptr;
  engine::UiImage* mark = nullptr;
  engine::UiImage* icon = nullptr;
  engine::Text* label = nullptr;
  engine::GameObject* object() const;
};
// With icon 0 it is a chip: the label alone, at the caption size. A label longer than its room
// is set smaller.
ChoiceParts ChoiceRow(const std::string& name, engine::Transform* parent, const engine::RectDef& def,
                      const std::string& label, uint32_t icon, const Swatch& swatch, bool chosen = false);

// A volume control: a minus button, a slider the player drags, a plus button and the number.
struct VolumeParts {
  engine::Slider* slider = nullptr;
  engine::Text* value = nullptr;
  ButtonParts minus, plus;
};
VolumeParts VolumeSlider(const std::string& name, engine::Transform* parent, const engine::RectDef& def,
                         const Swatch& fill);

// Tabs: a track with one button per tab. The look of the chosen tab belongs to the tab's own
// panel (TabHighlight), so showing a panel also shows its tab as chosen.
struct TabSpec {
  std::string label;
  uint32_t icon = 0;
};
std::vector<engine::Button*> TabBar(const std::string& name, engine::Transform* parent, const engine::RectDef& def,
                                    const std::vector<TabSpec>& tabs);
// Inside a tab's panel: the white segment under tab `index` of `count`, laid out like TabBar
// with the same `def` (relative to the panel's parent).
engine::UiImage* TabHighlight(engine::Transform* panel, const engine::RectDef& barDef, int index, int count);

// A progress bar: a rounded track with a fill; the handle (if `handleIcon`) rides on the fill's end.
engine::Slider* ProgressBar(const std::string& name, engine::Transform* parent, const engine::RectDef& def,
                            const Swatch& fill = palette::Accent, uint32_t handleIcon = 0);

// - Motion.

// How a modal card arrives each time its screen opens: it grows from `from` of its size to its
// full size in `seconds`, overshooting a little. The menus' cards take the defaults.
struct PopInSpec {
  float seconds = 0.25f;
  float from = 0.85f;
};
void PopIn(game::GameScreen* screen, engine::UiImage* card, const PopInSpec& recipe = {});

// A highlight ring drawn around a button (a chosen category): `grow` units outside it.
engine::UiImage* HighlightRing(const std::string& name, engine::Transform* around, float grow = 8.0f,
                               float radius = style::kButtonRadius + 8.0f);

}  // namespace content::ui
