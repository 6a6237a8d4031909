// The game logo that fades in over the black at every start, and the letterbox bars of the cutscenes.

#include "content/intro/IntroParts.h"
#include "content/presentation/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/frontend/UIFader.h"

namespace content::intro {

namespace {

using engine::ui::Color;
using engine::ui::TextAnchor;
using namespace ui_elements;

// Over the presentation overlay (10), whose black fade the logo shows on.
constexpr int kLogoSortingOrder = 12;
// Over the overlay's news strip, under the logo; low enough to leave the subtitle band clear.
constexpr int kLetterboxSortingOrder = 11;
// Two bars of 120 leave 840 of the 1080 units clear between them.
constexpr float kBarHeight = 120.0f;  // reference pixels, of 1080
constexpr float kLogoFadeSeconds = 1.0f;

const Color kLogoWhite{0.95f, 0.95f, 0.9f, 1.0f};
const Color kWarningRed{0.82f, 0.12f, 0.1f, 1.0f};
const Color kTaglineGrey{0.72f, 0.74f, 0.7f, 1.0f};

// The logo and the bars need different sorting orders, and the order is set per canvas, so each
// gets its own.
engine::GameObject& AddCanvas(engine::World& world, engine::Transform* parent, const char* name, int order) {
  engine::GameObject& canvas = world.CreateObject(name, parent);
  canvas.AddComponent<engine::ui::Canvas>().sortingOrder = order;
  return canvas;
}

// Title, rule and tagline are children of one element, so a single canvas group fades them
// together and moving that element moves all three.
game::UIFader& BuildLogo(engine::Transform& canvas) {
  engine::GameObject& logo = Element("GameLogo", canvas, At({0.5f, 0.5f}, {0.0f, 40.0f}, {1400.0f, 420.0f}));
  Label("Title", logo.transform(), At({0.5f, 0.5f}, {0.0f, 60.0f}, {1400.0f, 200.0f}), "<b>EDGEWATCH</b>", 170,
        TextAnchor::MiddleCenter, kLogoWhite)
      .raycastTarget = false;
  Panel("Rule", logo.transform(), At({0.5f, 0.5f}, {0.0f, -60.0f}, {900.0f, 8.0f}), kWarningRed).raycastTarget = false;
  Label("Tagline", logo.transform(), At({0.5f, 0.5f}, {0.0f, -120.0f}, {1400.0f, 70.0f}),
        "THE LAST CHECKPOINT BEFORE THE SAFE ZONE", 44, TextAnchor::MiddleCenter, kTaglineGrey)
      .raycastTarget = false;

  auto& group = logo.AddComponent<engine::ui::CanvasGroup>();
  // The logo starts hidden through its alpha and its object stays active, unlike the bars. Pointer
  // input is turned off separately, so the logo does not block controls beneath it at any alpha.
  group.SetAlpha(0.0f);
  group.interactable = false;
  group.blocksRaycasts = false;
  auto& fader = logo.AddComponent<game::UIFader>();
  fader.canvasGroup = &group;
  fader.fadeDuration = kLogoFadeSeconds;
  return fader;
}

// `edge` is 1 for the top of the screen and 0 for the bottom. It sets both the vertical anchors
// and the pivot, so the bar lies against that edge and grows inwards: at 1 it covers heights 960
// to 1080, at 0 it covers 0 to 120. The horizontal anchors span the whole width, so a size of 0
// there means no extra width, not an invisible bar.
engine::GameObject& AddBar(engine::Transform& canvas, const char* name, float edge) {
  Placement bar = Fill();
  bar.anchorMin = {0.0f, edge};
  bar.anchorMax = {1.0f, edge};
  bar.pivot = {0.5f, edge};
  bar.size = {0.0f, kBarHeight};
  engine::ui::Image& image = Panel(name, canvas, bar, Color{0.0f, 0.0f, 0.0f, 1.0f});
  image.raycastTarget = false;
  // Only the bar is switched off; its canvas stays active, so activating the bar's object is
  // enough to show it.
  image.gameObject().SetActive(false);
  return image.gameObject();
}

}  // namespace

void BuildIntroScreens(engine::World& world, engine::Transform* parent, IntroContent& out) {
  engine::GameObject& logoCanvas = AddCanvas(world, parent, "IntroLogoCanvas", kLogoSortingOrder);
  out.GameLogo = &BuildLogo(logoCanvas.transform());

  engine::GameObject& barsCanvas = AddCanvas(world, parent, "LetterboxCanvas", kLetterboxSortingOrder);
  out.BlackBars = {&AddBar(barsCanvas.transform(), "BlackBarTop", 1.0f),
                   &AddBar(barsCanvas.transform(), "BlackBarBottom", 0.0f)};
}

}  // namespace content::intro
