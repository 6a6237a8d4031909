/*
 * Builds two popups on one canvas, the wave's earnings and the cashback offer, and hands their
 * labels and buttons to the economy manager. Both popups start hidden; the manager gets pointers
 * to what it has to fill in or show, and clicks go straight back to its methods. The click
 * handlers hold the manager by reference, so it must outlive the buttons. The returned struct
 * holds plain pointers to the same objects, which the world creates.
 */
#include "content/economy/EarningsScreen.h"

#include "content/presentation/UiElements.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/economy/EconomyManager.h"

namespace content {
namespace {

using engine::Vector2;
using engine::ui::Color;
using engine::ui::Text;
using engine::ui::TextAnchor;
using namespace ui_elements;

constexpr int kEarningsSortingOrder = 20;  // over the gameplay controls and the presentation overlay
constexpr float kPanelWidth = 1100.0f;
constexpr float kPanelHeight = 1000.0f;
// Rows are measured down from the panel's top, buttons up from its bottom. The last row, index 10,
// runs from -745 to -807, and the buttons' top edge is at 136 - 1000 = -864. One more row would
// end at -869 and run into them.
constexpr float kFirstRowTop = -125.0f;
constexpr float kRowHeight = 62.0f;
constexpr float kButtonsBottom = 40.0f;
constexpr float kRowInset = 70.0f;
constexpr int kRowFont = 38;

const Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
const Color kPanelColor{0.1f, 0.12f, 0.11f, 0.97f};
const Color kFrame{0.85f, 0.62f, 0.12f, 1.0f};
const Color kInk{0.93f, 0.94f, 0.9f, 1.0f};
const Color kMuted{0.7f, 0.74f, 0.7f, 1.0f};
const Color kPenaltyInk{1.0f, 0.55f, 0.5f, 1.0f};
const Color kButtonInk{0.08f, 0.08f, 0.08f, 1.0f};
const Color kContinueColor{0.85f, 0.62f, 0.12f, 1.0f};
const Color kAdColor{0.25f, 0.7f, 0.35f, 1.0f};
const Color kDeclineColor{0.45f, 0.47f, 0.45f, 1.0f};

// A dimmed full-screen layer that takes every touch meant for what lies below, with a framed panel
// in its middle.
engine::Transform& FramedPopup(const char* name, engine::Transform& canvas, Vector2 size, engine::GameObject*& layer) {
  // `layer` receives the dimmed object, the parent of frame and panel, so switching it on or off
  // takes the whole popup along. Contents belong on the returned panel.
  engine::ui::Image& dim = Panel(name, canvas, Fill(), kDim);
  dim.raycastTarget = true;
  layer = &dim.gameObject();
  // Made before the panel so that it lies behind it; being 8 units larger each way, it shows as a
  // border 4 units wide.
  Panel("Frame", dim.transform(), At({0.5f, 0.5f}, {0, 0}, size + Vector2{8.0f}), kFrame);
  return Panel("Panel", dim.transform(), At({0.5f, 0.5f}, {0, 0}, size), kPanelColor).transform();
}

// A caption on the left half of the row and its value on the right half; returns the value's label.
Text& Row(engine::Transform& panel, int index, const char* caption, const char* value, const Color& valueColor) {
  // Offsets go downwards, so they are negative: index 2 gives -125 - 124 = -249. Each half is 1100
  // / 2 - 70 = 480 wide, so caption and value meet in the middle without overlapping.
  const float top = kFirstRowTop - kRowHeight * static_cast<float>(index);
  const Vector2 size{kPanelWidth / 2.0f - kRowInset, kRowHeight};
  Label("Caption", panel, At({0.0f, 1.0f}, {kRowInset, top}, size), caption, kRowFont, TextAnchor::MiddleLeft, kMuted);
  // `value` is the name of the label's object, not its text; the text starts as "0".
  return Label(value, panel, At({1.0f, 1.0f}, {-kRowInset, top}, size), "0", kRowFont, TextAnchor::MiddleRight,
               valueColor);
}

engine::ui::Button& LabelledButton(const char* name, const char* text, engine::Transform& parent, Vector2 position,
                                   Vector2 size, const Color& color) {
  // `position` counts from the middle of the parent's bottom edge. The button component sits on
  // the face's own object, and the face has to be a raycast target to receive the touches.
  engine::ui::Image& face = Panel(name, parent, At({0.5f, 0.0f}, position, size), color);
  face.raycastTarget = true;
  Label("Text", face.transform(), Fill(), text, 36, TextAnchor::MiddleCenter, kButtonInk);
  return face.gameObject().AddComponent<engine::ui::Button>();
}

void BuildRewardScreen(engine::Transform& canvas, game::EconomyManager& economy, EarningsScreen& screen) {
  // The call fills screen.rewardScreen through its reference parameter, so the manager's copy can
  // be taken only afterwards.
  engine::Transform& panel = FramedPopup("RewardScreen", canvas, {kPanelWidth, kPanelHeight}, screen.rewardScreen);
  economy.RewardScreen = screen.rewardScreen;
  Label("Title", panel, At({0.5f, 1.0f}, {0, -40}, {kPanelWidth, 80}), "<b>WAVE EARNINGS</b>", 56,
        TextAnchor::MiddleCenter, kFrame);

  economy.EliminationCounts_Label = &Row(panel, 0, "Survivors processed", "EliminationCounts", kInk);
  economy.CurrentProcessedIncome_Label = &Row(panel, 1, "Income", "CurrentProcessedIncome", kInk);
  economy.InvalidEliminationCounts_Label = &Row(panel, 2, "Wrong decisions", "InvalidEliminationCounts", kPenaltyInk);
  economy.InvalidEliminationCost_Label = &Row(panel, 3, "Wrong-zone penalty", "InvalidEliminationCost", kPenaltyInk);
  economy.restrictedItemCount_Label =
      &Row(panel, 4, "Restricted items let through", "restrictedItemCount", kPenaltyInk);
  economy.restrictedItemPenalty_Label = &Row(panel, 5, "Restricted item penalty", "restrictedItemPenalty", kPenaltyInk);
  economy.CurrentCost_Label = &Row(panel, 6, "Total penalties", "CurrentCost", kPenaltyInk);

  // Takes the place of row 7: that slot runs from -559 to -621 and the line sits at -125 - 465 =
  // -590, its middle. This is why the rows go on at index 8.
  Panel("Divider", panel, At({0.5f, 1.0f}, {0, kFirstRowTop - kRowHeight * 7.5f}, {kPanelWidth - 2 * kRowInset, 3}),
        kMuted);
  economy.CurrentIncomeTotal = &Row(panel, 8, "<b>Wave income</b>", "CurrentIncomeTotal", kInk);
  // Takes the manager's colour as it stands during the build; changing positiveIncomeColor later
  // does not recolour this label by itself.
  economy.netIncome_label = &Row(panel, 9, "<b>After penalties</b>", "netIncome", economy.positiveIncomeColor);
  economy.totalIncomeLabel = &Row(panel, 10, "Total money", "totalIncome", kFrame);

  // The buttons differ in width, so their centres are not symmetrical: this one spans -450 to -10
  // and the next 140 to 460, both within the panel's 550 either side.
  screen.doubleIncomeButton = &LabelledButton("DoubleIncomeButton", "Watch ad: double income", panel,
                                              {-230, kButtonsBottom}, {440, 96}, kAdColor);
  screen.continueButton =
      &LabelledButton("ContinueButton", "Continue", panel, {300, kButtonsBottom}, {320, 96}, kContinueColor);
  // The manager is given the game objects, which it can show and hide, while `screen` keeps the
  // button components.
  economy.doubleIncomeButton = &screen.doubleIncomeButton->gameObject();
  economy.ContinueButton = &screen.continueButton->gameObject();
  screen.doubleIncomeButton->onClick.AddListener([&economy] { economy.ShowDoubleRewarded(); });
  screen.continueButton->onClick.AddListener([&economy] { economy.SaveTotalIncome(); });
  // The buttons are switched off one by one as well as with the screen, so activating the screen
  // alone does not bring them up; each needs its own SetActive(true).
  economy.doubleIncomeButton->SetActive(false);
  economy.ContinueButton->SetActive(false);
  screen.rewardScreen->SetActive(false);
}

void BuildCashbackOffer(engine::Transform& canvas, game::EconomyManager& economy, EarningsScreen& screen) {
  engine::Transform& panel = FramedPopup("CashbackOffer", canvas, {1300.0f, 460.0f}, screen.cashbackOffer);
  economy.cashbackOfferPopup = screen.cashbackOffer;
  // Starts empty, unlike the "0" of the reward rows, so the popup has no amount to show until this
  // text is set.
  economy.cashbackAmountText = &Label("CashbackAmountText", panel, At({0.5f, 1.0f}, {0, -60}, {1200, 140}), "", 46,
                                      TextAnchor::MiddleCenter, kInk);
  Label("Explanation", panel, At({0.5f, 1.0f}, {0, -210}, {1200, 60}), "Win back what this wave cost you.", 34,
        TextAnchor::MiddleCenter, kMuted);
  // Both buttons end 80 + 96 = 176 above the panel's bottom, and the explanation ends at 460 - 270
  // = 190, which leaves 14 units between them.
  screen.watchAdButton = &LabelledButton("WatchAdButton", "Watch video", panel, {-200, 80}, {340, 96}, kAdColor);
  screen.noThanksButton = &LabelledButton("NoThanks", "No thanks", panel, {200, 80}, {300, 96}, kDeclineColor);
  economy.WatchAdButton = &screen.watchAdButton->gameObject();
  economy.NoThanks = &screen.noThanksButton->gameObject();
  screen.watchAdButton->onClick.AddListener([&economy] { economy.ShowRewarded(); });
  screen.noThanksButton->onClick.AddListener([&economy] { economy.DeclineCashbackAndSave(); });
  // Here the buttons stay active themselves, so showing the popup shows both at once.
  screen.cashbackOffer->SetActive(false);
}

}  // namespace

// A second call for the same manager would add another canvas and point the manager's fields at
// the newer one.
EarningsScreen BuildEarningsScreen(engine::World& world, game::EconomyManager& economy, engine::Transform* parent) {
  EarningsScreen screen;
  engine::GameObject& canvasObject = world.CreateObject("EarningsCanvas", parent);
  canvasObject.AddComponent<engine::ui::Canvas>().sortingOrder = kEarningsSortingOrder;
  screen.canvas = &canvasObject;
  BuildRewardScreen(canvasObject.transform(), economy, screen);
  // Siblings are drawn in order of creation, so this call has to come second: the offer's dimmed
  // layer then covers the reward screen and takes its touches.
  BuildCashbackOffer(canvasObject.transform(), economy, screen);  // drawn over the reward screen
  return screen;
}

}  // namespace content
