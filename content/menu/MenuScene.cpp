/*
 * Builds the whole front menu in code and wires it to one MenuManager. That component is created
 * before the screens, because each builder stores pointers to its objects in it and the button
 * listeners call back into it; the options button alone goes straight to the options screen. Most
 * elements are built inactive and wait for the manager to show them. The tab images, frames and
 * detail panels go into parallel lists, so the order of building gives them their index. Draw
 * order follows building order too: background first, exit popup over both screens.
 */
#include "content/menu/MenuScene.h"

#include <array>
#include <string_view>

#include "content/menu/MenuWidgets.h"
#include "content/options/OptionsScreen.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PanelAnimator.h"
#include "engine/ui/RectMask.h"
#include "game/frontend/MenuManager.h"
#include "game/frontend/NewsTicker.h"

namespace content {
namespace {

namespace ui = engine::ui;
using namespace menu_widgets::palette;
using engine::GameObject;
using engine::Transform;
using menu_widgets::LabelledButton;
using ui::TextAnchor;
using ui_elements::At;
using ui_elements::Element;
using ui_elements::Fill;
using ui_elements::Label;
using ui_elements::Panel;
using ui_elements::Placement;

const ui::Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
const ui::Color kTabSelected = kHazard;
const ui::Color kTabNotSelected{0.5f, 0.53f, 0.51f, 1.0f};
const ui::Color kNewBadge{0.2f, 0.7f, 0.3f, 1.0f};

constexpr std::array<std::string_view, 4> kNewsFlash{
    "NEWS FLASH: the survival squad held the barrier through the night; volunteers wanted at the security post",
    "Curfew extended for the outer camps; only checked survivors may pass the fence",
    "Fever reports rise east of the river; scanners issued to every checkpoint",
    "Ration convoys arrive at the safe zone on schedule",
};

// Menu elements wait hidden for the menu to show them, then come in with a short fade and rise.
GameObject& Animated(GameObject& element) {
  auto& animator = element.AddComponent<ui::PanelAnimator>();
  animator.inDuration = 0.25f;
  animator.slideFrom = {0.0f, -24.0f};
  element.SetActive(false);
  return element;
}

// Starts from a full stretch and brings both vertical anchors and the pivot to one height, so the
// strip keeps the parent's width while its height becomes a fixed number. With an anchor of 1 and
// a height of 10 it covers the top 10 units; with an anchor of 0, the bottom 10. The zero width
// means nothing is added to the stretch.
Placement Strip(float anchorY, float height) {
  Placement strip = Fill();
  strip.anchorMin.y = strip.anchorMax.y = strip.pivot.y = anchorY;
  strip.size = {0.0f, height};
  return strip;
}

void Background(Transform& canvas) {
  Panel("Background", canvas, Fill(), kNight);
  Panel("TopStripe", canvas, Strip(1.0f, 10.0f), kHazard);
  Panel("BottomStripe", canvas, Strip(0.0f, 10.0f), kHazard);
}

// The screen object itself stays active, unlike the mode screen, and only its elements are hidden
// one by one. The listeners hold the manager by reference, so it must live as long as the buttons.
// The three buttons step down by 135 units and are 110 high, which leaves gaps of 25.
void BuildMainScreen(Transform& canvas, game::MenuManager& menu) {
  GameObject& screen = Element("MainScreen", canvas, Fill());
  menu.MainScreen = &screen;
  menu.Logo =
      &Animated(menu_widgets::Logo("Logo", screen.transform(), At({0.5f, 0.5f}, {0.0f, 230.0f}, {1100.0f, 300.0f})));

  ui::Button& play =
      LabelledButton("PlayButton", screen.transform(), At({0.5f, 0.5f}, {0.0f, -60.0f}, {480.0f, 110.0f}),
                     "<b>PLAY</b>", kHazard, kDarkInk, 52);
  play.onClick.AddListener([&menu] { menu.OnPlayButton(); });
  menu.PlayButton = &Animated(play.gameObject());

  ui::Button& options =
      LabelledButton("OptionsButton", screen.transform(), At({0.5f, 0.5f}, {0.0f, -195.0f}, {480.0f, 110.0f}),
                     "<b>OPTIONS</b>", kPanel, kInk, 52);
  // This listener needs only the world, not the manager; BuildMenuScene has built the options
  // screen in that world before anyone can press the button.
  options.onClick.AddListener([&world = screen.world()] { options::OpenOptionsScreen(world); });
  menu.OptionsButton = &Animated(options.gameObject());

  ui::Button& exit =
      LabelledButton("ExitButton", screen.transform(), At({0.5f, 0.5f}, {0.0f, -330.0f}, {480.0f, 110.0f}),
                     "<b>EXIT</b>", kPanel, kInk, 52);
  exit.onClick.AddListener([&menu] { menu.OnExitButton(); });
  menu.ExitButton = &Animated(exit.gameObject());

  menu.Info = &Animated(Label("Info", screen.transform(), At({0.5f, 0.0f}, {0.0f, 50.0f}, {1700.0f, 60.0f}),
                              "Tap or click to choose; arrow keys and Return work too.  Edgewatch 0.1", 34,
                              TextAnchor::MiddleCenter, kMuted)
                            .gameObject());
}

// Leaving takes two steps: the main screen's exit button calls OnExitButton, and ExitGame is wired
// only to the Yes button here. The popup is hidden directly rather than through Animated, so it
// gets no fade or rise.
void BuildExitPopup(Transform& canvas, game::MenuManager& menu) {
  ui::Image& dim = Panel("ExitPopup", canvas, Fill(), kDim);
  dim.raycastTarget = true;  // nothing behind the popup can be pressed
  Transform& popup = dim.transform();
  Transform& panel = Panel("Panel", popup, At({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 420.0f}), kPanel).transform();
  Label("Question", panel, At({0.5f, 0.5f}, {0.0f, 100.0f}, {840.0f, 90.0f}), "<b>Leave the checkpoint?</b>", 54,
        TextAnchor::MiddleCenter, kInk)
      .SetRichText(true);
  ui::Button& yes = LabelledButton("YesButton", panel, At({0.5f, 0.5f}, {-180.0f, -90.0f}, {300.0f, 100.0f}), "Exit");
  yes.onClick.AddListener([&menu] { menu.ExitGame(); });
  ui::Button& no = LabelledButton("NoButton", panel, At({0.5f, 0.5f}, {180.0f, -90.0f}, {300.0f, 100.0f}), "Stay",
                                  {0.3f, 0.33f, 0.31f, 1.0f}, kInk);
  no.onClick.AddListener([&menu] { menu.OnCloseExitPopup(); });
  menu.ExitPopup = &popup.gameObject();
  popup.gameObject().SetActive(false);
}

// One mode tab: a button whose face is the tab image, its selection frame and its detail panel.
struct ModeTab {
  // Used as the button's object name, while title and subtitle are the texts drawn on its face.
  std::string_view name;
  std::string_view title;
  std::string_view subtitle;
};

// The listener passes the index it was given, but the image and the frame land wherever push_back
// puts them. The two agree only if tabs are built once each, in rising order from 0.
ui::Button& BuildTab(Transform& screen, game::MenuManager& menu, int index, const ModeTab& tab) {
  // Indices 0, 1 and 2 give 200, -10 and -220; with tabs 170 high that leaves 40 between
  // neighbours.
  const float y = 200.0f - 210.0f * static_cast<float>(index);
  ui::Button& button =
      LabelledButton(tab.name, screen, At({0.0f, 0.5f}, {110.0f, y}, {560.0f, 170.0f}), "", kTabNotSelected);
  Transform& face = button.transform();
  Label("Title", face, At({0.0f, 0.5f}, {40.0f, 26.0f}, {480.0f, 70.0f}), tab.title, 56, TextAnchor::MiddleLeft,
        kDarkInk)
      .SetRichText(true);
  Label("Subtitle", face, At({0.0f, 0.5f}, {42.0f, -36.0f}, {480.0f, 50.0f}), tab.subtitle, 34, TextAnchor::MiddleLeft,
        kDarkInk);
  button.onClick.AddListener([&menu, index] { menu.ShowModeDetails(index); });
  menu.ModeSelectionImage.push_back(button.gameObject().GetComponent<ui::Image>());
  menu.SelectionFrame.push_back(&menu_widgets::Frame("SelectionFrame", face, 8.0f, kInk));
  Animated(button.gameObject());
  return button;
}

// Every detail panel takes the same place on the right, so they overlap and only one can usefully
// show at a time. Each call appends to ModeDetails, so the calls must come in the same order as
// the tabs.
Transform& DetailPanel(Transform& screen, game::MenuManager& menu, std::string_view name, std::string_view heading,
                       std::string_view body) {
  Transform& panel = Panel(name, screen, At({1.0f, 0.5f}, {-110.0f, -10.0f}, {1060.0f, 600.0f}), kPanel).transform();
  Label("Heading", panel, At({0.0f, 1.0f}, {50.0f, -40.0f}, {960.0f, 80.0f}), heading, 58, TextAnchor::MiddleLeft,
        kHazard)
      .SetRichText(true);
  Label("Body", panel, At({0.0f, 1.0f}, {50.0f, -140.0f}, {960.0f, 220.0f}), body, 36, TextAnchor::UpperLeft, kInk);
  menu.ModeDetails.push_back(&panel.gameObject());
  return panel;
}

// Returned without a listener, so the caller decides which mode the button starts.
ui::Button& PlayModeButton(Transform& panel, std::string_view name, std::string_view text) {
  return LabelledButton(name, panel, At({0.5f, 0.0f}, {0.0f, 50.0f}, {520.0f, 110.0f}), text, kHazard, kDarkInk, 48);
}

// Survival, security, gunner: the same order in which BuildModeScreen builds the tabs, so that a
// tab's index finds its own panel.
void BuildModeDetails(Transform& screen, game::MenuManager& menu) {
  Transform& survival = DetailPanel(screen, menu, "SurvivalDetails", "<b>SURVIVAL</b>",
                                    "Take the gun on the tower and hold the barrier\n"
                                    "against two waves of the infected.\n"
                                    "Win the second wave to open the security post.");
  PlayModeButton(survival, "SurvivalPlayButton", "<b>PLAY SURVIVAL</b>").onClick.AddListener([&menu] {
    menu.OnShootingMode();
  });

  Transform& security = DetailPanel(screen, menu, "SecurityDetails", "<b>SECURITY</b>",
                                    "Call survivors to the checkpoint, search their\n"
                                    "backpacks and scan them for symptoms, then send\n"
                                    "each to quarantine, liquidation or the safe zone.");
  ui::Button& play = PlayModeButton(security, "SecurityPlayButton", "<b>PLAY SECURITY</b>");
  play.onClick.AddListener([&menu] { menu.OnSecurityMode(); });
  menu.SecurityPlayButton = &play.gameObject();
  // Shares the play button's anchor and offset and is wider, 900 against 520, so it covers the
  // button when both are active. The manager receives both objects and can switch between them.
  ui::Image& locked =
      Panel("LockedInfo", security, At({0.5f, 0.0f}, {0.0f, 50.0f}, {900.0f, 110.0f}), {0.25f, 0.1f, 0.09f, 1.0f});
  Label("Text", locked.transform(), Fill(), "Locked: win the second wave of Survival to unlock", 38,
        TextAnchor::MiddleCenter, kInk);
  menu.LockedInfo = &locked.gameObject();

  // No play button here, but the panel still has to be built so that the third tab has an entry in
  // ModeDetails.
  DetailPanel(screen, menu, "GunnerDetails", "<b>GUNNER</b>",
              "Man the heavy gun on the convoy road.\n"
              "The gunner's post opens in a later update.");
}

// The security tab's badges: "NEW" once unlocked, "LOCKED" until then.
void BuildSecurityBadges(Transform& tab, game::MenuManager& menu) {
  ui::Image& badgeNew = Panel("New", tab, At({1.0f, 1.0f}, {-20.0f, -20.0f}, {130.0f, 56.0f}), kNewBadge);
  Label("Text", badgeNew.transform(), Fill(), "<b>NEW</b>", 34, TextAnchor::MiddleCenter, kInk).SetRichText(true);
  menu.New = &badgeNew.gameObject();
  ui::Image& badgeLocked = Panel("LockedButton", tab, At({1.0f, 0.5f}, {-20.0f, 0.0f}, {180.0f, 64.0f}), kAlert);
  Label("Text", badgeLocked.transform(), Fill(), "<b>LOCKED</b>", 34, TextAnchor::MiddleCenter, kInk).SetRichText(true);
  menu.LockedButton = &badgeLocked.gameObject();
}

// A strip above the bottom edge: a red "NEWS FLASH" tag and headlines crawling under a mask.
GameObject& BuildNewsFlash(Transform& screen) {
  constexpr float kHeight = 70.0f;
  constexpr float kTagWidth = 300.0f;
  Placement strip = Strip(0.0f, kHeight);
  // Lifts the strip clear of the stripe along the bottom edge, which is 10 high, leaving 20
  // between them.
  strip.position.y = 30.0f;
  ui::Image& bar = Panel("NewsFlash", screen, strip, {0.05f, 0.09f, 0.16f, 0.95f});
  Transform& flash = bar.transform();
  Panel("Tag", flash, At({0.0f, 0.5f}, {0.0f, 0.0f}, {kTagWidth, kHeight}), kAlert);
  Label("TagText", flash, At({0.0f, 0.5f}, {0.0f, 0.0f}, {kTagWidth, kHeight}), "<b>NEWS FLASH</b>", 36,
        TextAnchor::MiddleCenter, kInk)
      .SetRichText(true);
  // The mask stretches with the strip but is 320 narrower: 300 for the tag and 20 of space. With
  // the pivot on the right edge, all of that comes off the left, so headlines are cut off before
  // they reach the tag.
  Placement window = Fill();
  window.pivot = {1.0f, 0.5f};
  window.size = {-(kTagWidth + 20.0f), 0.0f};
  GameObject& mask = Element("Mask", flash, window);
  mask.AddComponent<ui::RectMask>();
  ui::Text& headline = Label("Headline", mask.transform(), At({0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, kHeight}), "", 36,
                             TextAnchor::MiddleLeft, kInk);
  // The label is created with zero width because the headlines differ in length; its width follows
  // the text instead.
  headline.fitWidthToText = true;
  // The ticker needs both rectangles, the headline's and the mask's, and sits on the strip itself,
  // the object that is hidden and shown.
  auto& ticker = bar.gameObject().AddComponent<game::NewsTicker>();
  ticker.newsText = &headline;
  ticker.textRect = headline.gameObject().GetComponent<ui::RectTransform>();
  ticker.maskRect = mask.GetComponent<ui::RectTransform>();
  ticker.scrollSpeed = 160.0f;
  for (const std::string_view message : kNewsFlash) ticker.newsMessages.emplace_back(message);
  return Animated(bar.gameObject());
}

// The screen is hidden at the end, and its title, tabs, news strip and back button are each hidden
// as well. Activating the screen alone therefore does not bring those up; each has to be activated
// too.
void BuildModeScreen(Transform& canvas, game::MenuManager& menu) {
  GameObject& screen = Element("ModeScreen", canvas, Fill());
  Transform& place = screen.transform();
  menu.ModeScreen = &screen;
  menu.Title = &Animated(Label("Title", place, At({0.5f, 1.0f}, {0.0f, -60.0f}, {1400.0f, 110.0f}),
                               "<b>CHOOSE YOUR POST</b>", 72, TextAnchor::MiddleCenter, kInk)
                             .gameObject());
  // The chain above ends in the game object, so the text component is fetched again to turn on the
  // bold tag.
  menu.Title->GetComponent<ui::Text>()->SetRichText(true);

  // The three tabs must be built in this order, since BuildTab appends to lists that are matched
  // by index.
  menu.SurvivalMode =
      &BuildTab(place, menu, kSurvivalTab, {"SurvivalMode", "<b>SURVIVAL</b>", "Shooting"}).gameObject();
  ui::Button& security = BuildTab(place, menu, kSecurityTab, {"SecurityMode", "<b>SECURITY</b>", "Scanning"});
  menu.SecurityMode = &security.gameObject();
  // The badges are children of the tab, so they appear, hide and move with it.
  BuildSecurityBadges(security.transform(), menu);
  menu.GunnerMode = &BuildTab(place, menu, kGunnerTab, {"GunnerMode", "<b>GUNNER</b>", "Coming soon"}).gameObject();
  BuildModeDetails(place, menu);
  menu.NewsFlash = &BuildNewsFlash(place);

  ui::Button& back = LabelledButton("BackButton", place, At({0.0f, 1.0f}, {60.0f, -60.0f}, {260.0f, 100.0f}),
                                    "<b>BACK</b>", {0.3f, 0.33f, 0.31f, 1.0f}, kInk);
  back.onClick.AddListener([&menu] { menu.OnBackButton(); });
  menu.BackButton = &Animated(back.gameObject());
  screen.SetActive(false);
}

}  // namespace

game::MenuManager& BuildMenuScene(engine::World& world) {
  world.CreateObject("EventSystem").AddComponent<ui::EventSystem>();
  Transform& canvas = menu_widgets::SceneCanvas(world, "MenuCanvas");
  Background(canvas);
  // Created ahead of the screens because their builders fill its fields and their listeners keep a
  // reference to it.
  auto& menu = world.CreateObject("MenuManager").AddComponent<game::MenuManager>();
  menu.SelectedColor = kTabSelected;
  menu.NotSelectedColor = kTabNotSelected;
  BuildMainScreen(canvas, menu);
  BuildModeScreen(canvas, menu);
  BuildExitPopup(canvas, menu);  // last: drawn over both screens
  options::BuildOptionsScreen(world);
  return menu;
}

}  // namespace content
