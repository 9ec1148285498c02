/*
 * Builds the pieces that screens are assembled from, out of engine rectangles, images, texts,
 * buttons and sliders. Small helpers carry the shared rules: ButtonBody makes the lip and face,
 * PressableRow the wide rows, and Label and IconImage their contents. Builders return pointers to
 * the parts so that callers can attach behaviour or swap pictures later. Many work out their inner
 * layout from def.size, so they need a rectangle with a real size; in a stretched one such as
 * RectFill, size is only a difference from the parent.
 */
#include "content/ui/Widgets.h"

#include <algorithm>

#include "content/ui/Art.h"
#include "content/ui/Icons.h"
#include "engine/render/Fonts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/screens/GameScreen.h"

namespace content::ui {

using engine::RectAt;
using engine::RectDef;
using engine::RectFill;
using engine::Transform;
using engine::UiImage;

namespace {

// The alpha given here replaces the one in the palette's shadow colour; it does not multiply it.
engine::UiShadow SoftShadow(float offset, float blur, float alpha) {
  engine::UiShadow s;
  s.color = palette::Shadow;
  s.color.a = alpha;
  s.offset = {0.0f, offset};  // drawn in window space: a positive offset falls downwards
  s.blur = blur;
  return s;
}

// Decorations never take the pointer: a press on them goes to the control they belong to.
template <class G>
G* Quiet(G* g) {
  // Handing the same pointer back lets a Create call be wrapped in place.
  g->raycastTarget = false;
  return g;
}

// A rectangle pinned in its parent by its left-middle point.
RectDef LeftMiddle(float x, glm::vec2 size) { return RectAt({0.0f, 0.5f}, {x, 0.0f}, size); }

// Shared by ButtonBody and PressableRow. TabBar does not call it, so its buttons keep the engine's
// default state colours.
void PressTint(engine::Button* button) {
  button->colors.highlightedColor = {1.04f, 1.04f, 1.04f, 1.0f};
  button->colors.pressedColor = {0.82f, 0.82f, 0.86f, 1.0f};
  button->colors.disabledColor = {0.7f, 0.7f, 0.7f, 0.6f};
}

// The lip (the button's own image and hit area) and the face over it.
ButtonParts ButtonBody(const std::string& name, Transform* parent, const RectDef& def, const Swatch& swatch,
                       float radius) {
  // The Button sits on the lip, so the whole rectangle including the lip band is the control. Its
  // targetGraphic is the face, so the state colours apply to the face and the lip keeps its own
  // colour.
  ButtonParts parts;
  UiImage* lip = engine::CreateImage(name, parent, def, swatch.lip);
  lip->cornerRadius = radius;
  lip->shadow = SoftShadow(3.0f, 10.0f, 0.28f);
  parts.button = lip->gameObject()->AddComponent<engine::Button>();
  RectDef faceDef = RectFill();
  // Shrinking by the lip and moving up by half of it keeps the face's top level with the lip's
  // top. A 72-high button gets a 66-high face, with 6 units of lip left showing below.
  faceDef.position = {0.0f, style::kLip * 0.5f, 0.0f};
  faceDef.size = {0.0f, -style::kLip};
  parts.face = engine::CreateImage("Face", &lip->transform(), faceDef, swatch.face);
  parts.face->cornerRadius = radius;
  parts.button->targetGraphic = parts.face;
  PressTint(parts.button);
  return parts;
}

}  // namespace

// Gives null for parts whose button was not set, so callers can test the result.
engine::GameObject* ButtonParts::object() const { return button ? button->gameObject() : nullptr; }
engine::GameObject* ToggleParts::object() const { return button ? button->gameObject() : nullptr; }
engine::GameObject* ChoiceParts::object() const { return button ? button->gameObject() : nullptr; }

engine::GameObject* ScreenRoot(const std::string& name, Transform* canvas) {
  engine::GameObject* go = engine::CreateRect(name, canvas, RectFill());
  // A screen starts hidden and shows only once something activates it.
  go->SetActive(false);
  return go;
}

engine::GameObject* Group(const std::string& name, Transform* parent, const RectDef& def) {
  return engine::CreateRect(name, parent, def);
}

// The negative inset makes the scrim reach 4 units past its parent on each side, so no uncovered
// sliver shows at the edges.
UiImage* Scrim(Transform* parent) { return engine::CreateImage("Scrim", parent, RectFill(-4.0f), palette::Scrim); }

UiImage* Backdrop(Transform* parent, const glm::vec4& top, const glm::vec4& bottom) {
  // The gradient sprite already carries the colours, so the image's own colour is plain white.
  // Both glows share one cached sprite and differ only in size, place and alpha.
  UiImage* sky = engine::CreateImage("Backdrop", parent, RectFill(), glm::vec4(1.0f), Art::Get().Gradient(top, bottom));
  Quiet(engine::CreateImage("Glow", &sky->transform(), RectAt({0.18f, 0.85f}, {0, 0}, {900, 900}),
                            glm::vec4(1, 1, 1, 0.22f), Art::Get().Glow()));
  Quiet(engine::CreateImage("Glow", &sky->transform(), RectAt({0.9f, 0.1f}, {0, 0}, {700, 700}),
                            glm::vec4(1, 1, 1, 0.16f), Art::Get().Glow()));
  return sky;
}

UiImage* Card(const std::string& name, Transform* parent, const RectDef& def, const glm::vec4& color) {
  UiImage* card = engine::CreateImage(name, parent, def, color);
  card->cornerRadius = style::kCardRadius;
  card->shadow = SoftShadow(10.0f, 36.0f, 0.35f);
  return card;
}

// Made Quiet, so a well cannot take presses itself; a control placed in it needs its own target.
UiImage* Well(const std::string& name, Transform* parent, const RectDef& def, const glm::vec4& color, float radius) {
  UiImage* well = Quiet(engine::CreateImage(name, parent, def, color));
  well->cornerRadius = radius;
  return well;
}

engine::Text* CardTitle(UiImage* card, const std::string& title, uint32_t icon, const Swatch& swatch) {
  // A ribbon straddling the card's top edge.
  const float height = 64.0f;
  const glm::vec2 textSize = engine::MeasureText(style::kTitleFont, style::kHeadingSize, title);
  const float iconW = icon ? 44.0f : 0.0f;
  // The 72 extra units are the side margins: left below comes out at 36 for any title. A text 200
  // wide with an icon gives 200 + 44 + 72 = 316.
  const float width = textSize.x + iconW + 72.0f;
  // Pinned by its top middle and raised 30, the 64-high ribbon stands 30 above the card's edge and
  // reaches 34 below it. Card content has to start lower than that.
  UiImage* lip = Quiet(engine::CreateImage("TitleRibbon", &card->transform(),
                                           RectAt({0.5f, 1.0f}, {0, 30}, {width, height}), swatch.lip));
  lip->cornerRadius = height * 0.5f;
  lip->shadow = SoftShadow(3.0f, 10.0f, 0.25f);
  RectDef faceDef = RectFill();
  faceDef.position = {0.0f, style::kLip * 0.5f, 0.0f};
  faceDef.size = {0.0f, -style::kLip};
  UiImage* face = Quiet(engine::CreateImage("Face", &lip->transform(), faceDef, swatch.face));
  face->cornerRadius = height * 0.5f;
  const float left = (width - textSize.x - iconW) * 0.5f;
  // The icon is 34 wide in a column of 44, which leaves 10 units before the title.
  if (icon) Quiet(IconImage("Icon", &face->transform(), LeftMiddle(left, {34, 34}), icon, swatch.ink));
  TextSpec recipe{style::kHeadingSize, swatch.ink, style::kTitleFont, engine::TextAlignH::Left};
  return Label("Title", &face->transform(), LeftMiddle(left + iconW, {textSize.x + 8.0f, height}), title, recipe);
}

engine::Text* Label(const std::string& name, Transform* parent, const RectDef& def, const std::string& text,
                    const TextSpec& recipe) {
  engine::Text* t = Quiet(engine::CreateText(name, parent, def, text, recipe.size, recipe.color, recipe.alignH,
                                             recipe.alignV, recipe.font));
  // Text wider than its rectangle stays on one line instead of breaking, which is why builders
  // here measure the text before placing it.
  t->wrap = false;
  if (recipe.shadow) {
    engine::UiShadow s;
    s.color = {0.0f, 0.0f, 0.0f, 0.28f};
    s.offset = {0.0f, 3.0f};
    t->shadow = s;
  }
  return t;
}

engine::Text* Heading(const std::string& name, Transform* parent, const RectDef& def, const std::string& text,
                      const glm::vec4& color) {
  return Label(name, parent, def, text, {style::kHeadingSize, color, style::kTitleFont});
}

UiImage* IconImage(const std::string& name, Transform* parent, const RectDef& def, uint32_t icon,
                   const glm::vec4& color) {
  UiImage* img = Quiet(engine::CreateImage(name, parent, def, color, Art::Get().Icon(icon)));
  // Keeps the glyph's proportions when the rectangle is not square.
  img->preserveAspect = true;
  return img;
}

UiImage* IconDisc(const std::string& name, Transform* parent, const RectDef& def, uint32_t icon, const Swatch& swatch) {
  UiImage* disc = Quiet(engine::CreateImage(name, parent, def, swatch.face));
  // Half the shorter side gives a true circle only for a square rectangle; otherwise the shape is
  // a pill.
  disc->cornerRadius = std::min(def.size.x, def.size.y) * 0.5f;
  disc->outlineWidth = 3.0f;
  disc->outlineColor = swatch.lip;
  // The inset is 22 percent of the width on each side, so a disc 190 wide leaves about 106 for the
  // icon.
  IconImage("Icon", &disc->transform(), RectFill(def.size.x * 0.22f), icon, swatch.ink);
  return disc;
}

// Adds no icon or label; callers put their own content on parts.face.
ButtonParts PlainButton(const std::string& name, Transform* parent, const RectDef& def, const Swatch& swatch,
                        float radius) {
  return ButtonBody(name, parent, def, swatch, radius);
}

ButtonParts ActionButton(const std::string& name, Transform* parent, const RectDef& def, const ButtonSpec& recipe) {
  ButtonParts parts = ButtonBody(name, parent, def, recipe.swatch, style::kButtonRadius);
  Transform* face = &parts.face->transform();
  const float h = def.size.y - style::kLip;
  // The icon follows the face's height within limits: a 72-high button has a face of 66 and an
  // icon of about 31.7, while very low or tall buttons stop at 20 and 44.
  const float iconSize = std::clamp(h * 0.48f, 20.0f, 44.0f);
  // Without a label the icon is centred alone, and the function returns before it creates any
  // text.
  if (recipe.label.empty()) {
    parts.icon = IconImage("Icon", face, engine::RectCentered({iconSize, iconSize}), recipe.icon, recipe.swatch.ink);
    return parts;
  }
  // Icon and label centred together as one group.
  const glm::vec2 textSize = engine::MeasureText(style::kButtonFont, recipe.textSize, recipe.label);
  const float gap = recipe.icon ? 12.0f : 0.0f;
  const float iconW = recipe.icon ? iconSize : 0.0f;
  const float total = iconW + gap + textSize.x;
  // Half the spare width goes on the left: with no icon, a text of 100 in a button of 240 starts
  // at 70. A text of 300 would give -30, so the floor of 12 applies and the overflow goes to the
  // right.
  const float left = std::max(12.0f, (def.size.x - total) * 0.5f);
  if (recipe.icon)
    parts.icon = IconImage("Icon", face, LeftMiddle(left, {iconSize, iconSize}), recipe.icon, recipe.swatch.ink);
  parts.label = Label("Label", face, LeftMiddle(left + iconW + gap, {textSize.x + 4.0f, h}), recipe.label,
                      {recipe.textSize, recipe.swatch.ink, style::kButtonFont, engine::TextAlignH::Left});
  return parts;
}

ButtonParts RoundButton(const std::string& name, Transform* parent, const RectDef& def, uint32_t icon,
                        const Swatch& swatch, const std::string& caption, const glm::vec4& captionColor) {
  const float d = std::min(def.size.x, def.size.y);
  // Half the shorter side as radius makes a square rectangle round.
  ButtonParts parts = ButtonBody(name, parent, def, swatch, d * 0.5f);
  parts.icon =
      IconImage("Icon", &parts.face->transform(), engine::RectCentered({d * 0.46f, d * 0.46f}), icon, swatch.ink);
  // The caption hangs on the lip, outside the button's rectangle: 26 high and lowered by 30, it
  // leaves 4 units clear under the button. It may be 60 units wider than the button, and callers
  // must leave room for it below. Only white captions get a shadow.
  if (!caption.empty())
    parts.label = Label("Caption", &parts.button->transform(), RectAt({0.5f, 0.0f}, {0, -30}, {d + 60.0f, 26}), caption,
                        {style::kCaptionSize, captionColor, style::kButtonFont, engine::TextAlignH::Center,
                         engine::TextAlignV::Middle, captionColor == palette::InkOnColour});
  return parts;
}

ButtonParts CloseButton(Transform* card, const std::string& name) {
  // Pinned by its top right corner and pushed out by 0.3 * 60 = 18 units both ways, so the button
  // overhangs the card's corner.
  const float d = style::kCloseButton;
  return RoundButton(name, card, RectAt({1.0f, 1.0f}, {d * 0.3f, d * 0.3f}, {d, d}), icons::Times, palette::Stop);
}

MusicButtonParts MusicButton(Transform* parent, const RectDef& def) {
  MusicButtonParts parts;
  // Assigning through the base reference fills just the shared ButtonParts fields; the two sprites
  // are set afterwards.
  static_cast<ButtonParts&>(parts) = RoundButton("MusicButton", parent, def, icons::Music, palette::Go, "MUSIC");
  parts.onSprite = Art::Get().IconPainted(icons::Music);
  parts.offSprite = Art::Get().IconStruck(icons::Music);
  // Replaces the plain icon sprite from RoundButton, so the on state already has the same picture
  // size as the struck one it is swapped with.
  parts.icon->sprite = parts.onSprite;
  return parts;
}

namespace {

// The outlined well that toggle and choice rows are drawn on; the whole row is the button.
UiImage* PressableRow(const std::string& name, Transform* parent, const RectDef& def, engine::Button*& button) {
  // The row is its own targetGraphic, so its background takes the state colours. What ToggleRow
  // and ChoiceRow add on top is Quiet, which lets presses anywhere reach this button.
  UiImage* row = engine::CreateImage(name, parent, def, palette::CardTint);
  row->cornerRadius = style::kWellRadius + 4.0f;
  row->outlineWidth = 2.0f;
  row->outlineColor = palette::CardLine;
  button = row->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = row;
  PressTint(button);
  return row;
}

}  // namespace

ToggleParts ToggleRow(const std::string& name, Transform* parent, const RectDef& def, const std::string& label,
                      uint32_t icon, const Swatch& swatch, bool on) {
  ToggleParts parts;
  UiImage* row = PressableRow(name, parent, def, parts.button);
  // The label ends 148 units from the right edge. A 56-high switch is 112 wide and starts 128 from
  // that edge, which leaves 20 units between them whatever the row's width.
  const float h = def.size.y;
  const float disc = h - 20.0f;
  IconDisc("Icon", &row->transform(), LeftMiddle(12.0f, {disc, disc}), icon, swatch);
  parts.label = Label("Label", &row->transform(), LeftMiddle(disc + 32.0f, {def.size.x - disc - 180.0f, h}), label,
                      {style::kButtonTextSize, palette::Ink, style::kButtonFont, engine::TextAlignH::Left});
  // The switch is drawn twice as wide as high, matching the 192 x 96 picture, and shrinks in rows
  // lower than 72.
  const float sh = std::min(56.0f, h - 16.0f);
  parts.switchImage =
      Quiet(engine::CreateImage("Switch", &row->transform(), RectAt({1.0f, 0.5f}, {-16.0f, 0}, {sh * 2, sh}),
                                glm::vec4(1.0f), on ? Art::Get().SwitchOn() : Art::Get().SwitchOff()));
  return parts;
}

ChoiceParts ChoiceRow(const std::string& name, Transform* parent, const RectDef& def, const std::string& label,
                      uint32_t icon, const Swatch& swatch, bool chosen) {
  ChoiceParts parts;
  UiImage* row = PressableRow(name, parent, def, parts.button);
  const float h = def.size.y;
  const float m = std::min(40.0f, h - 22.0f);
  // Without an icon the label starts at the edge and takes the smaller caption size.
  const float disc = icon ? h - 20.0f : 0.0f;
  if (icon) {
    UiImage* d = IconDisc("Icon", &row->transform(), LeftMiddle(12.0f, {disc, disc}), icon, swatch);
    // Relies on IconDisc making its icon as the disc's first child; adding another child before it
    // there would make this pick the wrong object.
    parts.icon = d->gameObject()->transform().GetChild(0)->gameObject()->GetComponent<UiImage>();
  }
  const float left = icon ? disc + 28.0f : 14.0f;
  const float labelWidth = def.size.x - left - m - 22.0f;  // 8 units clear of the mark
  // A label longer than its room ("TILT: KEYS", "MEDIUM" in a narrow row) is set smaller so it
  // never runs under the mark.
  float size = icon ? style::kButtonTextSize : style::kCaptionSize;
  const float measured = engine::MeasureText(style::kButtonFont, size, label).x;
  // Width is taken to grow in proportion to size: at size 26, a label measuring 130 with room for
  // 100 is set at 20. The second test keeps an empty label out of the division.
  if (measured > labelWidth && measured > 0.0f) size *= labelWidth / measured;
  parts.label = Label("Label", &row->transform(), LeftMiddle(left, {labelWidth, h}), label,
                      {size, palette::Ink, style::kButtonFont, engine::TextAlignH::Left});
  parts.mark = Quiet(engine::CreateImage("Mark", &row->transform(), RectAt({1.0f, 0.5f}, {-14.0f, 0}, {m, m}),
                                         glm::vec4(1.0f), chosen ? Art::Get().ChoiceOn() : Art::Get().ChoiceOff()));
  return parts;
}

VolumeParts VolumeSlider(const std::string& name, Transform* parent, const RectDef& def, const Swatch& fill) {
  VolumeParts parts;
  engine::GameObject* row = Group(name, parent, def);
  const float h = def.size.y;
  const float valueW = 56.0f;
  parts.minus = RoundButton("Minus", &row->transform(), LeftMiddle(0.0f, {h, h}), icons::Minus, palette::Neutral);
  parts.plus =
      RoundButton("Plus", &row->transform(), RectAt({1.0f, 0.5f}, {-valueW, 0}, {h, h}), icons::Plus, palette::Neutral);
  // The knob overhangs the track's ends by half its width: the gaps leave it room.
  const float trackW = def.size.x - 2.0f * h - valueW - 2.0f * (h - 4.0f);
  // In a row 480 wide and 56 high the track is 208 long and runs from 108 to 316, between the
  // minus button ending at 56 and the plus button starting at 368. That is 52 clear on both sides,
  // against a knob overhang of 22.
  parts.slider = engine::CreateSlider("Slider", &row->transform(), LeftMiddle(h + h - 4.0f, {trackW, 18.0f}),
                                      palette::CardLine, fill.face, 3.0f);
  auto* track = parts.slider->gameObject()->GetComponent<UiImage>();
  track->cornerRadius = 9.0f;
  // The fill is 18 - 2 * 3 = 12 high, so a radius of 6 rounds its ends fully.
  if (auto* fillImage = parts.slider->fillRect->gameObject()->GetComponent<UiImage>()) fillImage->cornerRadius = 6.0f;
  // The knob rides on the fill's end; the slider stretches its rectangle over the track's height.
  engine::GameObject* area = Group("Handle Slide Area", &parts.slider->transform(), RectFill());
  engine::GameObject* handle = Group("Handle", &area->transform(), RectAt({0.0f, 0.5f}, {0, 0}, {h - 12.0f, 0}));
  UiImage* knob = Quiet(
      engine::CreateImage("Knob", &handle->transform(), engine::RectCentered({h - 12.0f, h - 12.0f}), palette::Card));
  knob->cornerRadius = (h - 12.0f) * 0.5f;
  knob->outlineWidth = 3.0f;
  knob->outlineColor = fill.face;
  knob->shadow = SoftShadow(2.0f, 6.0f, 0.25f);
  parts.slider->handleRect = engine::RectOf(handle);
  // The handle is attached after the slider was created, so the visuals are refreshed to put it at
  // the current value.
  parts.slider->UpdateVisuals();
  // Only a starting text: nothing here ties it to the slider, so the code handling the slider has
  // to keep it current.
  parts.value = Label("Value", &row->transform(), RectAt({1.0f, 0.5f}, {0, 0}, {valueW - 6.0f, h}), "100",
                      {style::kButtonTextSize, palette::Ink, style::kButtonFont, engine::TextAlignH::Right});
  return parts;
}

namespace {
// Gives one tab's rectangle with the bar's own anchor and pivot kept. In a 600 x 60 bar pinned at
// its bottom left, with 3 tabs and an inset of 6, tab 1 is 188 x 48 at (206, 6). The count must be
// above zero.
RectDef TabSlot(const RectDef& barDef, int index, int count, float inset) {
  // Slots split the bar's width evenly; the bar is pinned by a single anchor.
  const float slotW = barDef.size.x / static_cast<float>(count);
  RectDef d = barDef;
  d.size = {slotW - 2.0f * inset, barDef.size.y - 2.0f * inset};
  const float barLeft = barDef.position.x - barDef.pivot.x * barDef.size.x;
  const float centreX = barLeft + slotW * (static_cast<float>(index) + 0.5f);
  const float barBottom = barDef.position.y - barDef.pivot.y * barDef.size.y;
  // Works back from the slot's centre and bottom to wherever the pivot lies, so the result is the
  // same place for any pivot.
  d.position = {centreX - (0.5f - d.pivot.x) * d.size.x, barBottom + inset + d.pivot.y * d.size.y, 0.0f};
  return d;
}
}  // namespace

std::vector<engine::Button*> TabBar(const std::string& name, Transform* parent, const RectDef& def,
                                    const std::vector<TabSpec>& tabs) {
  // The track is drawn by each tab panel's highlight (see TabHighlight); the bar itself only
  // carries the labels and takes the presses.
  std::vector<engine::Button*> buttons;
  engine::GameObject* bar = Group(name, parent, def);
  const int count = static_cast<int>(tabs.size());
  // The slots are children of the bar, so its rectangle is restated from its own bottom left
  // corner; keeping the old position would offset them twice.
  RectDef local = def;
  local.anchorMin = local.anchorMax = local.pivot = {0.0f, 0.0f};
  local.position = {0.0f, 0.0f, 0.0f};
  for (int i = 0; i < count; ++i) {
    RectDef slot = TabSlot(local, i, count, 6.0f);
    // Fully clear, so it draws nothing and only provides the tab's press area.
    UiImage* hit = engine::CreateImage(tabs[i].label, &bar->transform(), slot, glm::vec4(1, 1, 1, 0));
    auto* button = hit->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = hit;
    const glm::vec2 textSize = engine::MeasureText(style::kButtonFont, style::kButtonTextSize, tabs[i].label);
    const float iconW = tabs[i].icon ? 30.0f : 0.0f, gap = tabs[i].icon ? 12.0f : 0.0f;
    // Icon, gap and text are centred as one group within the slot.
    const float left = (slot.size.x - textSize.x - iconW - gap) * 0.5f;
    if (tabs[i].icon)
      IconImage("Icon", &hit->transform(), LeftMiddle(left, {iconW, iconW}), tabs[i].icon, palette::Ink);
    Label("Label", &hit->transform(), LeftMiddle(left + iconW + gap, {textSize.x + 4.0f, slot.size.y}), tabs[i].label,
          {style::kButtonTextSize, palette::Ink, style::kButtonFont, engine::TextAlignH::Left});
    // Buttons come back in the order of tabs, so an index into one fits the other.
    buttons.push_back(button);
  }
  return buttons;
}

// Must be given the same barDef and tab count as TabBar, and uses the same inset of 6; otherwise
// the white segment would not line up with its label. Both images are Quiet, so they do not take
// the presses meant for the bar's buttons.
UiImage* TabHighlight(Transform* panel, const RectDef& barDef, int index, int count) {
  // The panel covers the card; the bar's place is given in the card, so it is the same here.
  UiImage* track = Well("TabTrack", panel, barDef, palette::CardTint, barDef.size.y * 0.5f);
  track->outlineWidth = 2.0f;
  track->outlineColor = palette::CardLine;
  RectDef local = barDef;
  local.anchorMin = local.anchorMax = local.pivot = {0.0f, 0.0f};
  local.position = {0.0f, 0.0f, 0.0f};
  RectDef slot = TabSlot(local, index, count, 6.0f);
  // A white segment lifted off the track, outlined in the primary colour.
  UiImage* chosen = Quiet(engine::CreateImage("ChosenTab", &track->transform(), slot, palette::Card));
  chosen->cornerRadius = slot.size.y * 0.5f;
  chosen->outlineWidth = 3.0f;
  chosen->outlineColor = palette::Primary.face;
  chosen->shadow = SoftShadow(2.0f, 8.0f, 0.25f);
  return chosen;
}

engine::Slider* ProgressBar(const std::string& name, Transform* parent, const RectDef& def, const Swatch& fill,
                            uint32_t handleIcon) {
  engine::Slider* slider = engine::CreateSlider(name, parent, def, glm::vec4(1, 1, 1, 0.35f), fill.face, 6.0f);
  slider->SetInteractable(false);  // it shows progress; the player does not drag it
  auto* track = slider->gameObject()->GetComponent<UiImage>();
  track->cornerRadius = def.size.y * 0.5f;
  track->outlineWidth = 3.0f;
  track->outlineColor = glm::vec4(1, 1, 1, 0.9f);
  if (auto* fillImage = slider->fillRect->gameObject()->GetComponent<UiImage>()) {
    // The fill is inset by 6 at top and bottom: a bar 36 high has a fill of 24 and needs a radius
    // of 12.
    fillImage->cornerRadius = (def.size.y - 12.0f) * 0.5f;
    fillImage->outlineWidth = 0.0f;
  }
  if (handleIcon) {
    // The disc is 44 units larger than the bar is high, so it stands out 22 above and below. With
    // a handleIcon of 0 no handle is made.
    const float d = def.size.y + 44.0f;
    // The slider stretches its handle's rectangle over the bar's height; the disc rides in it
    // at its own size.
    engine::GameObject* handleArea = Group("Handle Slide Area", &slider->transform(), RectFill());
    engine::GameObject* handle = Group("Handle", &handleArea->transform(), RectAt({0.0f, 0.5f}, {0, 0}, {d, 0}));
    UiImage* disc = IconDisc("Car", &handle->transform(), engine::RectCentered({d, d}), handleIcon, palette::Neutral);
    disc->shadow = SoftShadow(3.0f, 10.0f, 0.3f);
    slider->handleRect = engine::RectOf(handle);
  }
  // Runs after handleRect is set, so the new handle is placed as well as the fill.
  slider->UpdateVisuals();
  return slider;
}

// Only records the animation on the screen; nothing starts here. The rectangle to scale is the
// card's, so a scrim beside it stays still. BackOut overshoots full size briefly before settling
// at 1.
void PopIn(game::GameScreen* screen, UiImage* card, const PopInSpec& recipe) {
  screen->MyAnimationType = game::ScreenAnimations::ScaleScreen;
  screen->MyRectTransform = engine::RectOf(card->gameObject());
  screen->TimeToAnimate = recipe.seconds;
  screen->StartingValue = glm::vec3(recipe.from);
  screen->EndingValue = glm::vec3(1.0f);
  screen->MyTweenType = engine::Ease::BackOut;
}

UiImage* HighlightRing(const std::string& name, Transform* around, float grow, float radius) {
  // The negative inset puts the ring outside what it surrounds: a grow of 6 around an item 100
  // wide gives 112. The fill is clear and the image Quiet, so the item stays visible and
  // pressable.
  UiImage* ring = Quiet(engine::CreateImage(name, around, RectFill(-grow), glm::vec4(1, 1, 1, 0)));
  ring->cornerRadius = radius;
  ring->outlineWidth = 6.0f;
  ring->outlineColor = palette::Highlight;
  ring->shadow = std::nullopt;
  return ring;
}

// Returns only a description of the ring and creates no object. Its corner radius is that of
// ActionButton, and the dark edge sets the yellow off against white cards.
engine::FocusRingStyle FocusRing() {
  engine::FocusRingStyle ring;
  ring.color = palette::Highlight;
  ring.width = 5.0f;
  ring.edgeColor = palette::Ink;
  ring.edgeWidth = 2.0f;
  ring.grow = 6.0f;
  ring.cornerRadius = style::kButtonRadius;
  return ring;
}

}  // namespace content::ui
