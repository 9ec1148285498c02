/*
 * Draws the ad banner and the full-window interstitial, and closes the interstitial. BeginFrame
 * turns Back or a press on the close button into a close request to the Ads service, then Render
 * submits the lists that Build lays out. Whether an ad is up, and since when, is asked of Ads on
 * each call, so the creatives are the one piece of state kept here. Sizes are written for a 1280 x
 * 720 layout and multiplied by one scale taken from the window.
 */
#include "engine/ads/HouseAds.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdsSdk.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/Utf8.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

const HouseAd kPlainAd{"ADVERTISEMENT",           "", "", 0xf005 /* star */, {0.12f, 0.53f, 0.9f, 1.0f},
                       {1.0f, 0.79f, 0.16f, 1.0f}};

glm::vec4 WithAlpha(glm::vec4 c, float a) { return {c.r, c.g, c.b, a}; }
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }

// The tighter axis decides, so the layout fits both: 1920 x 1080 gives 1.5, while 1280 x 1440
// stays at 1. The floor of 0.25 keeps sizes above zero for a tiny or zero-sized window.
float LayoutScale(glm::vec2 window) { return std::max(0.25f, std::min(window.x / 1280.0f, window.y / 720.0f)); }

void Text(UiDrawList& list, const UiRect& r, std::string text, float size, glm::vec4 color, FontId font,
          TextAlignH h = TextAlignH::Center, TextAlignV v = TextAlignV::Middle) {
  UiTextDraw t;
  t.text = std::move(text);
  t.font = font;
  t.size = size;
  t.color = color;
  t.rect = r;
  t.alignH = h;
  t.alignV = v;
  list.AddText(std::move(t));
}

void Icon(UiDrawList& list, const UiRect& r, uint32_t icon, float size, glm::vec4 color) {
  Text(list, r, EncodeUtf8(icon), size, color, FontId::Icons);
}

// The small "Ad" mark every ad carries.
void AdMark(UiDrawList& list, glm::vec2 at, float s) {
  const UiRect r{at.x, at.y, 34.0f * s, 20.0f * s};
  list.AddPanel(r, {1.0f, 0.79f, 0.16f, 1.0f}, 5.0f * s);
  Text(list, r, "Ad", 14.0f * s, {0.23f, 0.16f, 0.0f, 1.0f}, FontId::Bold);
}

}  // namespace

glm::vec2 HouseAds::WindowSize() {
  if (Renderer* r = Renderer::Find()) return r->windowSize();
  return {1280.0f, 720.0f};
}

// Wraps any index into the list. The second modulo is for negative ones, since % keeps the sign:
// with 3 creatives, -1 becomes (-1 + 3) % 3 = 2. The empty check must come first, or n would be 0
// in the modulo. The pointer refers into creatives_, so don't keep it across SetCreatives.
const HouseAd* HouseAds::Creative(int index) const {
  if (creatives_.empty()) return &kPlainAd;
  const int n = static_cast<int>(creatives_.size());
  return &creatives_[((index % n) + n) % n];
}

const HouseAd* HouseAds::bannerCreative() const {
  const Ads* ads = Engine::Get().FindService<Ads>();
  if (!ads || !ads->bannerVisible()) return nullptr;
  // Derived from the clock, so no timer is stored: at 47 seconds, 47 / 15 floors to 3, which with
  // two creatives is index 1.
  return Creative(static_cast<int>(std::floor(Time::unscaledTime() / kBannerRotateSeconds)));
}

const HouseAd* HouseAds::interstitialCreative() const {
  const Ads* ads = Engine::Get().FindService<Ads>();
  if (!ads || !ads->interstitialShowing()) return nullptr;
  // The first interstitial shows the first creative, the next one the next.
  return Creative(ads->counters().interstitialsShown - 1);
}

// Also 0 when no interstitial is showing, so a zero here does not by itself mean the close button
// is up; ask closeButtonVisible for that.
float HouseAds::closeCountdown() const {
  const Ads* ads = Engine::Get().FindService<Ads>();
  if (!ads || !ads->interstitialShowing()) return 0.0f;
  const double shownFor = Time::unscaledTime() - ads->interstitialShownAt();
  return static_cast<float>(std::max(0.0, kCloseDelaySeconds - shownFor));
}

bool HouseAds::closeButtonVisible() const {
  const Ads* ads = Engine::Get().FindService<Ads>();
  // A small tolerance: frame times do not add up to exactly two seconds.
  return ads && ads->interstitialShowing() &&
         Time::unscaledTime() - ads->interstitialShownAt() >= kCloseDelaySeconds - 1e-4;
}

// Centred on the bottom edge: a 1280 x 720 window gives x = (1280 - 728) / 2 = 276 and y = 630.
UiRect HouseAds::BannerRect(glm::vec2 window) const {
  const float s = LayoutScale(window);
  const float w = kBannerWidth * s, h = kBannerHeight * s;
  return {(window.x - w) * 0.5f, window.y - h, w, h};
}

// Shared by the drawing and the press test, so the two cannot drift apart. At 1280 x 720 it is a
// 60-pixel square at x = 1196, y = 24.
UiRect HouseAds::CloseButtonRect(glm::vec2 window) const {
  const float s = LayoutScale(window);
  const float d = 60.0f * s, m = 24.0f * s;
  return {window.x - d - m, m, d, d};
}

void HouseAds::BeginFrame() {
  Ads* ads = Engine::Get().FindService<Ads>();
  if (!ads || !ads->interstitialShowing()) return;
  // While the ad shows the game is paused, so this frame's press reaches nothing beneath it.
  // Back closes it, whichever device says back.
  if (Input::GetBackDown()) {
    ads->CloseInterstitial();
    return;
  }
  // Unlike Back, a press has to wait until the button has replaced the countdown.
  if (closeButtonVisible() && Input::GetMouseButtonDown(0) &&
      CloseButtonRect(WindowSize()).Contains(Input::mousePosition()))
    ads->CloseInterstitial();
}

void HouseAds::BuildBanner(UiDrawList& list, glm::vec2 window, const HouseAd& ad) const {
  const float s = LayoutScale(window);
  const UiRect r = BannerRect(window);
  UiShadow shadow;
  // Cast upwards, because the banner sits on the window's bottom edge.
  shadow.offset = {0.0f, -2.0f * s};
  shadow.blur = 12.0f * s;
  shadow.color = {0.0f, 0.0f, 0.0f, 0.3f};
  UiRectDraw ground;
  ground.rect = r;
  ground.color = ad.color;
  ground.cornerRadius = 14.0f * s;
  ground.shadow = shadow;
  list.AddRect(ground);

  const float disc = 64.0f * s;
  const UiRect discRect{r.x + 14.0f * s, r.y + (r.h - disc) * 0.5f, disc, disc};
  // A corner radius of half the side turns the square into a circle.
  list.AddPanel(discRect, ad.accent, disc * 0.5f);
  Icon(list, discRect, ad.icon, 34.0f * s, ad.color);

  const float textX = discRect.x + disc + 16.0f * s;
  const float chipText = 15.0f * s;
  // Zero width means no chip, and is tested again below. The 36 units are padding, 18 on each side
  // of the tagline.
  const float chipW = ad.tagline.empty() ? 0.0f : MeasureText(FontId::Bold, chipText, ad.tagline).x + 36.0f * s;
  // The text gets what the disc and chip leave. At scale 1 that is 728 - 94 - 24 = 610 without a
  // chip; with one, the text ends 8 units before it.
  const float textW = r.x + r.w - textX - chipW - 24.0f * s;
  Text(list, {textX, r.y + 12.0f * s, textW, 36.0f * s}, ad.headline, 26.0f * s, glm::vec4(1.0f), FontId::Bold,
       TextAlignH::Left);
  Text(list, {textX, r.y + 46.0f * s, textW, 30.0f * s}, ad.body, 18.0f * s, WithAlpha(glm::vec4(1.0f), 0.9f),
       FontId::Regular, TextAlignH::Left);
  if (chipW > 0.0f) {
    // Where to find it, as a label (a banner here is not a button).
    const UiRect chip{r.x + r.w - chipW - 16.0f * s, r.y + (r.h - 40.0f * s) * 0.5f, chipW, 40.0f * s};
    UiRectDraw d;
    d.rect = chip;
    d.color = WithAlpha(glm::vec4(1.0f), 0.16f);
    d.cornerRadius = chip.h * 0.5f;
    d.outlineWidth = 2.0f * s;
    d.outlineColor = WithAlpha(glm::vec4(1.0f), 0.75f);
    list.AddRect(d);
    Text(list, chip, ad.tagline, chipText, glm::vec4(1.0f), FontId::Bold);
  }
  // Sits above the banner's top edge, with a gap of 4 units, clear of the chip.
  AdMark(list, {r.x + r.w - 40.0f * s, r.y - 24.0f * s}, s);
}

void HouseAds::BuildInterstitial(UiDrawList& list, glm::vec2 window, const HouseAd& ad) const {
  const float s = LayoutScale(window);
  const UiRect full{0.0f, 0.0f, window.x, window.y};
  list.AddPanel(full, ad.color);
  // Two soft discs of light behind the content.
  const glm::vec2 c = full.center();
  const float big = std::max(window.x, window.y) * 0.9f;
  // Lifting by 0.62 of the size instead of half puts the centre 12% of the disc's size above the
  // window's centre.
  list.AddPanel({c.x - big * 0.5f, c.y - big * 0.62f, big, big}, WithAlpha(glm::vec4(1.0f), 0.07f), big * 0.5f);
  const float mid = big * 0.62f;
  list.AddPanel({c.x - mid * 0.5f, c.y - mid * 0.62f, mid, mid}, WithAlpha(glm::vec4(1.0f), 0.08f), mid * 0.5f);

  const float disc = 170.0f * s;
  const UiRect discRect{c.x - disc * 0.5f, window.y * 0.16f, disc, disc};
  UiShadow shadow;
  shadow.offset = {0.0f, 8.0f * s};
  shadow.blur = 24.0f * s;
  shadow.color = {0.0f, 0.0f, 0.0f, 0.25f};
  list.AddPanel(discRect, ad.accent, disc * 0.5f, shadow);
  Icon(list, discRect, ad.icon, 92.0f * s, ad.color);

  // y runs down the page from here; each block adds its own height and gap before the next is
  // placed.
  float y = discRect.y + disc + 28.0f * s;
  // Filled in by hand because the Text helper has no way to pass a shadow.
  UiTextDraw headline;
  headline.text = ad.headline;
  headline.font = FontId::Bold;
  headline.size = 58.0f * s;
  headline.color = glm::vec4(1.0f);
  headline.rect = {0.0f, y, window.x, 72.0f * s};
  headline.alignH = TextAlignH::Center;
  headline.alignV = TextAlignV::Middle;
  UiShadow textShadow;
  textShadow.offset = {0.0f, 3.0f * s};
  textShadow.color = {0.0f, 0.0f, 0.0f, 0.25f};
  headline.shadow = textShadow;
  list.AddText(headline);
  y += 80.0f * s;
  Text(list, {window.x * 0.15f, y, window.x * 0.7f, 40.0f * s}, ad.body, 28.0f * s, WithAlpha(glm::vec4(1.0f), 0.92f),
       FontId::Regular);
  y += 64.0f * s;
  if (!ad.tagline.empty()) {
    const float w = MeasureText(FontId::Bold, 22.0f * s, ad.tagline).x + 64.0f * s, h = 58.0f * s;
    const UiRect chip{c.x - w * 0.5f, y, w, h};
    UiRectDraw d;
    d.rect = chip;
    d.color = WithAlpha(glm::vec4(1.0f), 0.14f);
    d.cornerRadius = h * 0.5f;
    d.outlineWidth = 3.0f * s;
    d.outlineColor = ad.accent;
    list.AddRect(d);
    Text(list, chip, ad.tagline, 22.0f * s, glm::vec4(1.0f), FontId::Bold);
  }
  AdMark(list, {24.0f * s, 24.0f * s}, s * 1.3f);

  // The way out: a countdown ring first, then the close button.
  const UiRect close = CloseButtonRect(window);
  if (closeButtonVisible()) {
    UiShadow btnShadow;
    btnShadow.offset = {0.0f, 4.0f * s};
    btnShadow.blur = 10.0f * s;
    list.AddPanel(close, glm::vec4(1.0f), close.w * 0.5f, btnShadow);
    Icon(list, close, 0xf00d /* times */, 30.0f * s, Mix(ad.color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 0.45f));
  } else {
    const float left = closeCountdown();
    UiRectDraw track;
    track.rect = close;
    track.color = WithAlpha(glm::vec4(1.0f), 0.2f);
    track.cornerRadius = close.w * 0.5f;
    list.AddRect(track);
    UiRectDraw ring;
    ring.rect = close;
    // A clear body leaves just the outline, which the radial fill then sweeps over the track.
    ring.color = {0.0f, 0.0f, 0.0f, 0.0f};
    ring.cornerRadius = close.w * 0.5f;
    ring.outlineWidth = 5.0f * s;
    ring.outlineColor = glm::vec4(1.0f);
    // Grows from empty to full as the wait runs out: half a second in, 1.5 is left and the ring is
    // 1 - 1.5 / 2 = 0.25 full.
    ring.fill = {UiFillMethod::Radial360, UiFillOrigin::RadialTop, true, 1.0f - left / kCloseDelaySeconds};
    list.AddRect(ring);
    // Rounded up, so it reads 2 for the first second and 1 for the next, not 0 while the wait is
    // still on.
    Text(list, close, std::to_string(static_cast<int>(std::ceil(left))), 26.0f * s, glm::vec4(1.0f), FontId::Bold);
  }
}

std::vector<UiDrawList> HouseAds::Build(glm::vec2 window) const {
  std::vector<UiDrawList> lists;
  if (const HouseAd* ad = bannerCreative()) {
    UiDrawList& list = lists.emplace_back();
    list.sortingOrder = kBannerSortingOrder;
    BuildBanner(list, window, *ad);
  }
  if (const HouseAd* ad = interstitialCreative()) {
    // This may reallocate the vector and invalidate the banner's list reference, so the banner
    // must be finished before this point.
    UiDrawList& list = lists.emplace_back();
    list.sortingOrder = kInterstitialSortingOrder;
    BuildInterstitial(list, window, *ad);
  }
  return lists;
}

// Lists are built afresh for each call, so they can be moved into the renderer. Without a renderer
// nothing is built.
void HouseAds::Render() {
  Renderer* renderer = Renderer::Find();
  if (!renderer) return;
  for (UiDrawList& list : Build(renderer->windowSize())) renderer->SubmitUi(std::move(list));
}

}  // namespace engine
