// The guided tutorial's title and panels. The welcome and the closing panel sit in the middle of the
// screen; the explanations are cards along the top, clear of the controls they point at. Each panel's
// button closes it and, where the run controller has a handler for that panel, calls it.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "content/intro/IntroParts.h"
#include "content/presentation/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/run/GameManager.h"

namespace content::intro {

namespace {

using engine::Vector2;
using engine::ui::Color;
using engine::ui::TextAnchor;
using namespace ui_elements;

// Over the gameplay controls, under the presentation overlay (10) and its black fade.
constexpr int kTutorialSortingOrder = 8;

const Color kCardColor{0.06f, 0.08f, 0.1f, 0.92f};
const Color kAccent{0.95f, 0.72f, 0.18f, 1.0f};
const Color kBodyText{0.94f, 0.95f, 0.92f, 1.0f};
const Color kButtonText{0.08f, 0.08f, 0.08f, 1.0f};

// The views point at the string literals in kPanels, which live as long as the program. The button
// text is given bare, because BuildPanel adds the bold tags itself.
struct PanelText {
  std::string_view title;
  std::string_view body;  // lines broken by hand, at most about sixty characters
  std::string_view button;
};

// An entry's position is its panel index: it ends up in the object name, in the slot of
// TutorialPopup and in the tests of IsCentrePanel and HandlerOf. Moving or inserting an entry
// therefore means moving the k...Panel constants with it. One entry too many fails to compile, but
// one too few compiles and leaves a panel with empty texts.
constexpr std::array<PanelText, kTutorialPanelCount> kPanels{{
    {"WELCOME TO THE CHECKPOINT, INSPECTOR",
     "Survivors from the infected area are lining up at your window.\n"
     "Search them, scan them and send each one where they belong:\n"
     "QUARANTINE, LIQUIDATION or the SAFE ZONE.\n"
     "Three survivors will show you how it is done.",
     "CONTINUE"},
    {"CALL THE FIRST SURVIVOR",
     "Press the call control when the front of the line is ready.\n"
     "The survivor walks up to your window.",
     "GOT IT"},
    {"SEARCH THE BACKPACK",
     "Open the backpack to lay its contents out on the counter.\n"
     "Tap an item to take a closer look at it.",
     "GOT IT"},
    {"CONFISCATE OR APPROVE",
     "Weapons, drugs and other restricted items must be confiscated.\n"
     "Every restricted item you approve costs you money.",
     "GOT IT"},
    {"CLOSE THE SEARCH",
     "When every item has been checked, close the search\n"
     "and turn back to the survivor.",
     "GOT IT"},
    {"THE SYMPTOM CHART",
     "The chart shows every symptom and the zone it points to.\n"
     "Open it whenever you are unsure.",
     "GOT IT"},
    {"THE VISUAL SCANNER",
     "Aim the scanner at the survivor and hold it on the skin.\n"
     "Turn the survivor to find symptoms on every side.",
     "GOT IT"},
    {"THE RECORD",
     "Every symptom you scan is written into the record,\n"
     "together with the heart rate and the temperature.",
     "GOT IT"},
    {"CHOOSE A ZONE",
     "Open the record and choose where the survivor goes.\n"
     "Skin cuts mean QUARANTINE for this one.",
     "GOT IT"},
    {"THE HEART-RATE SCANNER",
     "Hold the heart-rate scanner on the survivor's chest.\n"
     "A racing heart means the infection has taken hold.",
     "GOT IT"},
    {"THE TEMPERATURE SCANNER",
     "Hold the thermometer on the survivor's forehead.\n"
     "A normal temperature and no symptoms: the SAFE ZONE.",
     "GOT IT"},
    {"TRAINING COMPLETE",
     "You sent all three survivors where they belong.\n"
     "From now on the line does not stop, and the infected\n"
     "will not always be so easy to spot. Good luck, Inspector.",
     "START DUTY"},
}};

// Panels in the middle of the screen; the rest are cards along the top.
bool IsCentrePanel(size_t index) { return index == kWelcomePanel || index == kClosingPanel; }

struct BuiltPanel {
  engine::GameObject* panel = nullptr;
  engine::GameObject* button = nullptr;
};

// Builds one panel, hidden, with a button that does nothing yet; BuildTutorialPanels attaches the
// listener through the returned button.
BuiltPanel BuildPanel(engine::Transform& canvas, size_t index, const PanelText& text) {
  const bool centre = IsCentrePanel(index);
  const Vector2 size = centre ? Vector2{1360.0f, 600.0f} : Vector2{1280.0f, 330.0f};
  // A card hangs 190 units below the top edge to clear the TUTORIAL badge, which starts at 118 and
  // is 60 high, so it ends at 178 and leaves a gap of 12.
  const Placement where = centre ? At({0.5f, 0.5f}, {0.0f, 0.0f}, size) : At({0.5f, 1.0f}, {0.0f, -190.0f}, size);
  engine::ui::Image& card = Panel("TutorialPopup" + std::to_string(index), canvas, where, kCardColor);
  engine::Transform& panel = card.transform();

  Panel("Accent", panel, At({0.5f, 1.0f}, {0.0f, 0.0f}, {size.x, 10.0f}), kAccent);
  // Placed by their top edge; the body by its middle, clear below the title.
  const float titleY = centre ? -50.0f : -30.0f;
  Label("Title", panel, At({0.5f, 1.0f}, {0.0f, titleY}, {size.x - 80.0f, 70.0f}), text.title, centre ? 54 : 44,
        TextAnchor::MiddleCenter, kAccent);
  // On a card the body shares its row with the button. It is 1280 - 380 = 900 wide and centred 140
  // left of the middle, so it runs from 50 to 950; the button, 240 wide and 40 in from the right,
  // starts at 1000. On a centre panel the button has the bottom to itself and the body can stay
  // centred.
  const Placement body = centre ? At({0.5f, 0.5f}, {0.0f, 20.0f}, {size.x - 100.0f, 260.0f})
                                : At({0.5f, 0.5f}, {-140.0f, -30.0f}, {size.x - 380.0f, 150.0f});
  Label("Body", panel, body, text.body, centre ? 38 : 32, centre ? TextAnchor::MiddleCenter : TextAnchor::MiddleLeft,
        kBodyText);

  const Vector2 buttonSize = centre ? Vector2{440.0f, 110.0f} : Vector2{240.0f, 96.0f};
  const Placement buttonAt =
      centre ? At({0.5f, 0.0f}, {0.0f, 60.0f}, buttonSize) : At({1.0f, 0.0f}, {-40.0f, 40.0f}, buttonSize);
  engine::ui::Image& button = Panel("Button", panel, buttonAt, kAccent);
  button.raycastTarget = true;  // panels let touches through; their button must take them
  // The label covers the whole button, so it gives up raycasts and leaves the press to the
  // button's image. The view is copied into a string because a literal and a string_view cannot be
  // joined with +.
  Label("Label", button.transform(), Fill(), "<b>" + std::string(text.button) + "</b>", centre ? 42 : 36,
        TextAnchor::MiddleCenter, kButtonText)
      .raycastTarget = false;
  button.gameObject().AddComponent<engine::ui::Button>();

  card.gameObject().SetActive(false);
  return {&card.gameObject(), &button.gameObject()};
}

// What a panel's button calls on the run controller after closing the panel, if anything.
std::function<void()> HandlerOf(size_t index, game::GameManager& run) {
  // The lambdas hold the run controller by reference, so it must outlive the panels. A panel not
  // listed gets an empty function, which the click listener tests for before calling.
  switch (index) {
    case kWelcomePanel:
      return [&run] { run.OnContinue(); };
    case kScannerPanel:
      return [&run] { run.OnScannerPopupBack(); };
    case kHeartPanel:
      return [&run] { run.OnHeartPopupBack(); };
    case kTempPanel:
      return [&run] { run.OnTempPopupBack(); };
    case kClosingPanel:
      return [&run] { run.OnEndPopupBack(); };
    default:
      return {};
  }
}

engine::GameObject& BuildTitle(engine::Transform& canvas) {
  engine::ui::Image& badge =
      Panel("TutorialTitle", canvas, At({0.5f, 1.0f}, {0.0f, -118.0f}, {380.0f, 60.0f}), kAccent);
  // The badge is only a notice, so neither it nor its label takes touches.
  badge.raycastTarget = false;
  Label("Label", badge.transform(), Fill(), "<b>TUTORIAL</b>", 38, TextAnchor::MiddleCenter, kButtonText)
      .raycastTarget = false;
  badge.gameObject().SetActive(false);
  return badge.gameObject();
}

}  // namespace

// Fills the tutorial fields of the content struct: the title badge, the panels in kPanels order
// and the welcome panel's button. Title and panels all start hidden, and nothing here shows them.
void BuildTutorialPanels(engine::World& world, engine::Transform* parent, game::GameManager& run, IntroContent& out) {
  engine::GameObject& canvasObject = world.CreateObject("TutorialCanvas", parent);
  canvasObject.AddComponent<engine::ui::Canvas>().sortingOrder = kTutorialSortingOrder;
  engine::Transform& canvas = canvasObject.transform();

  out.TutorialTitle = &BuildTitle(canvas);
  out.TutorialPopup.clear();
  for (size_t index = 0; index < kPanels.size(); ++index) {
    const BuiltPanel built = BuildPanel(canvas, index, kPanels[index]);
    out.TutorialPopup.push_back(built.panel);
    // The handler is moved into the listener and the panel pointer is copied, because both locals
    // end with this pass of the loop while the listener stays with the button.
    std::function<void()> handler = HandlerOf(index, run);
    engine::GameObject* panel = built.panel;
    built.button->GetComponent<engine::ui::Button>()->onClick.AddListener([panel, handler = std::move(handler)] {
      // Closing comes first, so whatever the handler shows, even this same panel, is not hidden
      // again afterwards. The test is needed because calling an empty std::function throws.
      panel->SetActive(false);
      if (handler) handler();
    });
    // The other buttons are reached only through their own listeners.
    if (index == kWelcomePanel) out.ContinueButton = built.button;
  }
}

}  // namespace content::intro
