#include "content/presentation/Overlay.h"

#include <string>

#include "content/presentation/NewsHeadlines.h"
#include "content/presentation/UiElements.h"
#include "content/sound/VoiceCatalogue.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace content {
namespace {

using engine::Vector2;
using engine::ui::Color;
using engine::ui::TextAnchor;
using namespace ui_elements;

constexpr int kOverlaySortingOrder = 10;  // over the gameplay controls
constexpr float kTickerHeight = 64.0f;
const Color kSurveillanceWhite{0.86f, 0.95f, 0.88f, 1.0f};

// An L of two bars in one corner of the screen (corner 0,0 lower-left ... 1,1 upper-right).
void CornerBracket(engine::Transform& screen, Vector2 corner) {
  constexpr float kInset = 40.0f;
  constexpr float kLength = 120.0f;
  constexpr float kThickness = 6.0f;
  // The lower brackets sit above the news strip.
  const Vector2 inward{corner.x < 0.5f ? kInset : -kInset, corner.y < 0.5f ? kInset + kTickerHeight : -kInset};
  Panel("BracketAcross", screen, At(corner, inward, {kLength, kThickness}), kSurveillanceWhite);
  Panel("BracketDown", screen, At(corner, inward, {kThickness, kLength}), kSurveillanceWhite);
}

// The frame over a zone camera's view: a green cast, corner brackets, the recording mark, the
// camera's name and the clock.
engine::GameObject& BuildSurveillanceScreen(engine::Transform& canvas, PresentationOverlay& overlay) {
  engine::GameObject& screen = Element("CCTVScreen", canvas, Fill());
  Panel("Tint", screen.transform(), Fill(), Color{0.2f, 0.45f, 0.25f, 0.18f});
  for (const Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 0}, Vector2{1, 1}}) {
    CornerBracket(screen.transform(), corner);
  }
  Panel("RecDot", screen.transform(), At({0, 1}, {90, -90}, {26, 26}), Color{0.9f, 0.1f, 0.1f, 1.0f});
  Label("Rec", screen.transform(), At({0, 1}, {130, -80}, {120, 44}), "<b>REC</b>", 40, TextAnchor::MiddleLeft,
        kSurveillanceWhite);
  engine::ui::Text& cameraName = Label("CameraName", screen.transform(), At({0, 1}, {90, -140}, {900, 48}), "", 40,
                                       TextAnchor::MiddleLeft, kSurveillanceWhite);
  engine::ui::Text& dateTime = Label("DateTime", screen.transform(), At({1, 1}, {-90, -80}, {700, 48}), "", 40,
                                     TextAnchor::MiddleRight, kSurveillanceWhite);

  overlay.cctvManager = &screen.AddComponent<game::CCTVDateTimeDisplay>();
  overlay.cctvManager->CameraName = &cameraName;
  overlay.cctvManager->dateTimeText = &dateTime;
  screen.SetActive(false);
  return screen;
}

// A dark band above the ticker; the label in it takes the typed lines.
engine::GameObject& BuildSubtitleBase(engine::Transform& canvas, PresentationOverlay& overlay) {
  engine::ui::Image& band =
      Panel("SubtitleBase", canvas, At({0.5f, 0}, {0, kTickerHeight + 60}, {1500, 120}), Color{0, 0, 0, 0.6f});
  engine::GameObject& base = band.gameObject();
  overlay.subtitleLable =
      &Label("subtitleLable", base.transform(), Fill(), "", 42, TextAnchor::MiddleCenter, Color{1, 1, 1, 1});
  base.SetActive(false);
  return base;
}

// A strip along the bottom edge: a red "NEWS" tag, then the headlines crawling under a mask.
void BuildNewsTicker(engine::Transform& canvas, PresentationOverlay& overlay) {
  constexpr float kTagWidth = 190.0f;
  Placement strip = Fill();
  strip.anchorMax = {1.0f, 0.0f};
  strip.pivot = {0.5f, 0.0f};
  strip.size = {0.0f, kTickerHeight};
  engine::ui::Image& bar = Panel("NewsTicker", canvas, strip, Color{0.05f, 0.09f, 0.16f, 0.92f});
  engine::Transform& barTransform = bar.transform();
  Panel("NewsTag", barTransform, At({0, 0.5f}, {0, 0}, {kTagWidth, kTickerHeight}), Color{0.75f, 0.08f, 0.08f, 1.0f});
  Label("NewsTagText", barTransform, At({0, 0.5f}, {0, 0}, {kTagWidth, kTickerHeight}), "<b>NEWS</b>", 36,
        TextAnchor::MiddleCenter);

  Placement window = Fill();
  window.pivot = {1.0f, 0.5f};
  window.size = {-(kTagWidth + 16.0f), 0.0f};  // from just right of the tag to the right edge
  engine::GameObject& mask = Element("NewsMask", barTransform, window);
  mask.AddComponent<engine::ui::RectMask>();
  engine::ui::Text& headline = Label("NewsText", mask.transform(), At({0, 0.5f}, {0, 0}, {0, kTickerHeight}), "", 34,
                                     TextAnchor::MiddleLeft, Color{0.95f, 0.95f, 0.9f, 1.0f});
  headline.fitWidthToText = true;

  game::NewsTicker& ticker = bar.gameObject().AddComponent<game::NewsTicker>();
  ticker.newsText = &headline;
  ticker.textRect = headline.gameObject().GetComponent<engine::ui::RectTransform>();
  ticker.maskRect = mask.GetComponent<engine::ui::RectTransform>();
  for (const std::string_view message : NewsHeadlines()) ticker.newsMessages.emplace_back(message);
  overlay.newsTicker = &ticker;
}

// The checkpoint's loudspeaker, heard everywhere on the voice bus.
void BuildLoudspeaker(engine::World& world, engine::Transform* parent, PresentationOverlay& overlay) {
  engine::GameObject& speaker = world.CreateObject("Loudspeaker", parent);
  auto& source = speaker.AddComponent<engine::AudioSource>();
  source.clip = sound::VoiceCatalogue::LoudspeakerAnnouncement().clip;
  source.bus = engine::AudioBus::Voice;
  source.playOnAwake = false;
  overlay.announcementSystem = &speaker.AddComponent<game::AnnouncementSystem>();
  overlay.announcementSystem->announcementAudio = &source;
}

// A full-screen black image drawn over the rest of the overlay, transparent until the fader is asked
// for it. It never stops a touch, even while it is black.
game::UIFader& BuildBlackFade(engine::Transform& canvas) {
  engine::ui::Image& black = Panel("BlackFade", canvas, Fill(), Color{0, 0, 0, 1});
  black.raycastTarget = false;
  engine::GameObject& object = black.gameObject();
  auto& group = object.AddComponent<engine::ui::CanvasGroup>();
  group.SetAlpha(0.0f);
  group.interactable = false;
  group.blocksRaycasts = false;
  auto& fader = object.AddComponent<game::UIFader>();
  fader.canvasGroup = &group;
  return fader;
}

}  // namespace

PresentationOverlay BuildPresentationOverlay(engine::World& world, engine::Transform* parent) {
  PresentationOverlay overlay;
  engine::GameObject& canvasObject = world.CreateObject("PresentationCanvas", parent);
  canvasObject.AddComponent<engine::ui::Canvas>().sortingOrder = kOverlaySortingOrder;
  overlay.canvas = &canvasObject;
  engine::Transform& canvas = canvasObject.transform();

  overlay.CCTVScreen = &BuildSurveillanceScreen(canvas, overlay);
  BuildNewsTicker(canvas, overlay);
  overlay.SubtitleBase = &BuildSubtitleBase(canvas, overlay);
  overlay.subtitleManager = &canvasObject.AddComponent<game::SubtitleManager>();
  overlay.subtitleManager->subtitleText = overlay.subtitleLable;
  BuildLoudspeaker(world, parent, overlay);
  overlay.BlackFade = &BuildBlackFade(canvas);  // last, so it covers everything above
  return overlay;
}

}  // namespace content
