/*
 * Builds the scanning overlay on a canvas: two reticles, the symptom alert with its turn hint, the
 * zoom and turn buttons, and a reading panel for each vital sign. Each helper creates its
 * elements, switches off what should start hidden and returns or records pointers for the code
 * that drives the scan. No click listeners are added here. Parts that have to appear independently
 * get an object of their own, and nested ones show only when their parents are on too.
 */
#include "content/inspection/ScannerInterface.h"

#include <string>

#include "content/inspection/InspectionIcons.h"
#include "content/menu/MenuWidgets.h"
#include "content/presentation/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

using ui_elements::At;
using ui_elements::Fill;
using ui_elements::Label;
using ui_elements::Panel;
namespace palette = menu_widgets::palette;
namespace ui = engine::ui;

// Used as the starting tint of the reticle parts, it leaves the white sprites as painted until
// another colour is set.
const ui::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const ui::Color kBarBack{0.0f, 0.0f, 0.0f, 0.6f};
const ui::Color kBar{0.25f, 0.9f, 0.55f, 1.0f};

// Anchor for everything placed around the aiming point, so it stays in the middle at any canvas
// size.
constexpr engine::Vector2 kCentre{0.5f, 0.5f};

// A bar that fills from the left inside its dark trough.
ui::Image& FillBar(engine::Transform& parent, const ui_elements::Placement& placement) {
  // The trough and the fill are separate images because only the fill shrinks. The returned image
  // is the fill, the part whose amount is set as a scan goes on.
  ui::Image& trough = Panel("Trough", parent, placement, kBarBack);
  ui::Image& bar = Panel("Fill", trough.transform(), Fill(), kBar);
  // The fill amount has an effect only on an image of the Filled type, so without this the bar
  // would show at full width whatever the amount.
  bar.type = ui::ImageType::Filled;
  bar.fillMethod = ui::FillMethod::Horizontal;
  bar.fillOrigin = ui::FillOrigin::kLeft;
  bar.SetFillAmount(0.0f);
  return bar;
}

// The reticle is a small empty element that serves as a common switch and centre; the visible
// circle is a child with its own size.
void BuildCircleReticle(engine::Transform& canvas, ScannerInterface& out) {
  engine::GameObject& reticle =
      ui_elements::Element("ReticleCircle", canvas, At(kCentre, {0.0f, 0.0f}, {10.0f, 10.0f}));
  out.reticleCircle = &reticle;
  out.circleImage = &Panel("ScanCircle", reticle.transform(), At(kCentre, {0.0f, 0.0f}, {150.0f, 150.0f}), kWhite);
  out.circleImage->sprite = inspection_icons::ScanCircle();
  // Kept beside the image so the circle can be resized directly, without looking up the component
  // again.
  out.scanCircle = out.circleImage->gameObject().GetComponent<ui::RectTransform>();
  ui::Image& brackets = Panel("DetectionBrackets", out.circleImage->transform(), Fill(), kWhite);
  brackets.sprite = inspection_icons::DetectionBrackets();
  // On a stretched rectangle the size is added to the parent's: 150 + 40 gives brackets 190 wide.
  // They stay 40 units larger than the circle when it is resized.
  brackets.gameObject().GetComponent<ui::RectTransform>()->SetSizeDelta({40.0f, 40.0f});
  out.detectionIcon = &brackets.gameObject();
  out.detectionIcon->SetActive(false);
  // Hangs on the reticle and not on the circle, so resizing the circle does not move the word.
  out.detectionLabel = &Label("DetectionWord", reticle.transform(), At(kCentre, {0.0f, 110.0f}, {300.0f, 44.0f}), "",
                              32, ui::TextAnchor::MiddleCenter, kWhite);
  reticle.SetActive(false);
}

// Same structure as the circle reticle, but the dot and the ring are siblings, so the lock ring
// can be switched without affecting the dot.
void BuildDotReticle(engine::Transform& canvas, ScannerInterface& out) {
  engine::GameObject& reticle = ui_elements::Element("ReticleDot", canvas, At(kCentre, {0.0f, 0.0f}, {10.0f, 10.0f}));
  out.reticleDot = &reticle;
  out.dotImage = &Panel("Dot", reticle.transform(), At(kCentre, {0.0f, 0.0f}, {18.0f, 18.0f}), kWhite);
  out.dotImage->sprite = inspection_icons::BandIcon(game::DestinationZone::Safe);  // a plain disc
  ui::Image& ring = Panel("LockRing", reticle.transform(), At(kCentre, {0.0f, 0.0f}, {70.0f, 70.0f}), kWhite);
  ring.sprite = inspection_icons::LockRing();
  out.lockIcon = &ring.gameObject();
  out.lockIcon->SetActive(false);
  out.lockLabel = &Label("LockWord", reticle.transform(), At(kCentre, {0.0f, 70.0f}, {300.0f, 44.0f}), "", 32,
                         ui::TextAnchor::MiddleCenter, kWhite);
  reticle.SetActive(false);
}

// The alert sits at the same place as the reading panels, 170 below the centre, so they are meant
// to show one at a time.
void BuildSymptomAlert(engine::Transform& canvas, ScannerInterface& out) {
  ui::Image& panel = Panel("SymptomAlert", canvas, At(kCentre, {0.0f, -170.0f}, {420.0f, 110.0f}), palette::kPanel);
  out.alertPanel = &panel.gameObject();
  out.alertText = &Label("Status", panel.transform(), At({0.5f, 1.0f}, {0.0f, -8.0f}, {400.0f, 50.0f}), "Hold", 38,
                         ui::TextAnchor::MiddleCenter, palette::kInk);
  // The bar gets a wrapper so that it can be hidden while the status text stays. Showing progress
  // takes both switches, the panel's and the filler's.
  engine::GameObject& filler =
      ui_elements::Element("Filler", panel.transform(), At({0.5f, 0.0f}, {0.0f, 16.0f}, {380.0f, 26.0f}));
  out.fillImage = &FillBar(filler.transform(), Fill());
  out.filler = &filler;
  out.filler->SetActive(false);
  out.alertPanel->SetActive(false);

  // A child of the canvas and not of the alert, so the hint can appear while the alert is hidden.
  ui::Image& hint = Panel("TurnHint", canvas, At(kCentre, {0.0f, -300.0f}, {640.0f, 80.0f}), palette::kHazard);
  Label("Text", hint.transform(), Fill(), "<b>TURN THE SURVIVOR</b> to scan this side", 28,
        ui::TextAnchor::MiddleCenter, palette::kDarkInk);
  out.turnHint = &hint.gameObject();
  out.turnHint->SetActive(false);
}

// Down the left edge, below the symptom chart's control, clear of the hands on the right.
void BuildToolControls(engine::Transform& canvas, bool withTurnControl, ScannerInterface& out) {
  // Shared by both buttons. Their positions are 185 apart and they are 150 high, which leaves a
  // gap of 35.
  constexpr engine::Vector2 kSize{230.0f, 150.0f};
  out.zoomButton = &menu_widgets::LabelledButton("ZoomButton", canvas, At({0.0f, 0.5f}, {40.0f, -430.0f}, kSize), "",
                                                 palette::kPanel, palette::kInk, 36);
  engine::Transform& zoom = out.zoomButton->transform();
  // The button's own label is left blank; these two lie over each other in its place. Exactly one
  // should be on, and the next step leaves "+" showing, for a view that is not zoomed yet.
  out.zoomInIcon =
      &Label("ZoomIn", zoom, Fill(), "<b>+</b> ZOOM", 38, ui::TextAnchor::MiddleCenter, palette::kInk).gameObject();
  out.zoomOutIcon =
      &Label("ZoomOut", zoom, Fill(), "<b>-</b> ZOOM", 38, ui::TextAnchor::MiddleCenter, palette::kInk).gameObject();
  out.zoomOutIcon->SetActive(false);
  out.zoomButton->gameObject().SetActive(false);
  // Returns before out.turnButton is assigned, so code that uses the turn button has to allow for
  // an interface built without one.
  if (!withTurnControl) return;
  out.turnButton = &menu_widgets::LabelledButton("TurnButton", canvas, At({0.0f, 0.5f}, {40.0f, -245.0f}, kSize),
                                                 "<b>TURN</b>", palette::kPanel, palette::kInk, 36);
  out.turnButton->gameObject().SetActive(false);
}

// Makes one hold-and-wait panel: a title, a status line and a progress bar under a single root.
// Unlike the symptom alert's, this bar has no switch of its own and shows whenever the panel does.
ReadingPanel BuildReadingPanel(engine::Transform& canvas, const char* name, const char* title) {
  ReadingPanel panel;
  ui::Image& back = Panel(name, canvas, At(kCentre, {0.0f, -170.0f}, {420.0f, 140.0f}), palette::kPanel);
  Label("Title", back.transform(), At({0.5f, 1.0f}, {0.0f, -6.0f}, {400.0f, 36.0f}), title, 26,
        ui::TextAnchor::MiddleCenter, palette::kMuted);
  panel.status = &Label("Status", back.transform(), At({0.5f, 0.5f}, {0.0f, 4.0f}, {400.0f, 50.0f}), "Hold", 40,
                        ui::TextAnchor::MiddleCenter, palette::kInk);
  panel.fill = &FillBar(back.transform(), At({0.5f, 0.0f}, {0.0f, 14.0f}, {380.0f, 24.0f}));
  // The root is what callers switch on and off; status and fill are its descendants and follow it.
  panel.root = &back.gameObject();
  panel.root->SetActive(false);
  return panel;
}

}  // namespace

// Nothing is visible when this returns, so the caller decides what to show first. The result holds
// plain pointers to elements under the canvas and must not be used after they are destroyed.
ScannerInterface BuildScannerInterface(engine::Transform& canvas, bool withTurnControl) {
  ScannerInterface out;
  BuildCircleReticle(canvas, out);
  BuildDotReticle(canvas, out);
  BuildSymptomAlert(canvas, out);
  BuildToolControls(canvas, withTurnControl, out);
  // Both panels get the same placement from BuildReadingPanel and differ in name and title, so
  // showing one means hiding the other.
  out.heartRatePanel = BuildReadingPanel(canvas, "HeartRateReading", "HEART RATE");
  out.temperaturePanel = BuildReadingPanel(canvas, "TemperatureReading", "TEMPERATURE");
  return out;
}

}  // namespace content
