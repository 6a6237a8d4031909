// The autoplay player's hands: it finds the controls a finger could press, on screen and world-space
// canvases, and presses them through the scripted touches and the event system, never by a call.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplay/AutoplayPlayer.h"
#include "content/economy/EarningsScreen.h"
#include "content/economy/RankTable.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/render/Camera.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/RankDatabase.h"
#include "game/economy/RankManager.h"
#include "game/run/GameManager.h"
#include "game/services/AdManager.h"
#include "game/weapons/FPSLookTouch.h"
#include "tests/content/economy/EarningsSceneFixture.h"
#include "tests/engine/ads/AdFixture.h"
#include "tests/engine/ui/UiFixture.h"

using app::autoplay::AutoplayPlayer;
using ui_testing::At;
using ui_testing::UiFixture;
namespace ui = engine::ui;

namespace {

// With no reaction time, so tests can count the frames of each tap.
AutoplayPlayer& AddPlayer(testing_support::Harness& harness, float reactionSeconds = 0.0f) {
  auto& player = harness.engine().AddSystem<AutoplayPlayer>(app::autoplay::MakePolicy(app::AutoplayPolicyKind::Oracle),
                                                            app::autoplay::ScriptedFingers());
  player.SetReactionSeconds(reactionSeconds);
  return player;
}

bool Lists(const std::vector<app::autoplay::Control>& controls, const ui::Button& button) {
  return std::any_of(controls.begin(), controls.end(), [&](const auto& control) { return control.button == &button; });
}

// A camera at (0, 1, 0) looking down -z, the main camera, and a two-by-one-metre panel 4 m before it.
ui::Button& WorldPanelButton(UiFixture& scene, const std::string& name) {
  engine::GameObject& cameraObject = scene.harness.world().CreateObject("Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0.0f, 1.0f, 0.0f});
  cameraObject.AddComponent<engine::Camera>();
  engine::GameObject& panel = scene.harness.world().CreateObject("DecisionPanel");
  panel.AddComponent<ui::RectTransform>().SetSizeDelta({200, 100});
  panel.AddComponent<ui::Canvas>().renderMode = ui::RenderMode::WorldSpace;
  panel.transform().SetPosition({0.5f, 1.0f, -4.0f});
  panel.transform().SetLocalScale(engine::Vector3{0.01f});
  return scene.MakeButton(name, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 100}}, &panel);
}

}  // namespace

TEST(AutoplayPlayer, sees_only_the_controls_a_finger_could_press_and_clicks_through_the_event_system) {
  UiFixture scene;
  ui::Button& hidden = scene.MakeButton("ContinueHidden", At({100, 100}, {120, 60}));
  hidden.gameObject().SetActive(false);
  ui::Button& locked = scene.MakeButton("ContinueLocked", At({300, 100}, {120, 60}));
  locked.SetInteractable(false);
  ui::Button& covered = scene.MakeButton("ContinueCovered", At({500, 100}, {120, 60}));
  scene.Panel("Cover", At({480, 80}, {200, 120}));  // drawn later, over the button
  ui::Button& open = scene.MakeButton("Open", At({700, 100}, {120, 60}));
  ui::Button& onPanel = WorldPanelButton(scene, "Approve");
  int clicks[5] = {};
  ui::Button* buttons[5] = {&hidden, &locked, &covered, &open, &onPanel};
  for (int i = 0; i < 5; ++i) buttons[i]->onClick.AddListener([&clicks, i] { ++clicks[i]; });

  AutoplayPlayer& player = AddPlayer(scene.harness);
  scene.harness.Step();
  const std::vector<app::autoplay::Control> seen = player.FindControls();
  EXPECT_FALSE(Lists(seen, hidden));
  EXPECT_FALSE(Lists(seen, locked));
  EXPECT_FALSE(Lists(seen, covered)) << "a panel drawn over it takes the tap";
  ASSERT_TRUE(Lists(seen, open));
  ASSERT_TRUE(Lists(seen, onPanel));
  const auto panelControl = std::find_if(seen.begin(), seen.end(), [&](const auto& c) { return c.button == &onPanel; });
  const engine::Vector3 expected = engine::Camera::main()->WorldToScreenPoint({0.0f, 1.0f, -4.0f});
  EXPECT_NEAR(panelControl->screenPosition.x, expected.x, 0.5f);
  EXPECT_NEAR(panelControl->screenPosition.y, expected.y, 0.5f);

  // Nothing continue-like is usable, so nothing is pressed until asked for.
  scene.harness.Step(6);
  EXPECT_EQ(player.tapCount(), 0u);
  player.PressWhenShown("approve");
  player.PressWhenShown("Open");
  scene.harness.Step(8);
  EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 0);
  EXPECT_EQ(clicks[3], 1);
  EXPECT_EQ(clicks[4], 1) << "the world-space panel's button, through the camera's ray";
  EXPECT_EQ(player.tapCount(), 2u);
}

// Slides its control away once a finger holds it, as a panel that moves on under the finger.
class SlidesWhenPressed : public engine::Component {
 public:
  ui::Button* button = nullptr;
  engine::Vector2 to{0.0f};
  void Update() override {
    if (button->state() == ui::Button::State::Pressed)
      button->gameObject().GetComponent<ui::RectTransform>()->SetAnchoredPosition(to);
  }
};

TEST(AutoplayPlayer, presses_a_moved_control_where_it_is_now_and_a_popup_before_the_screen_under_it) {
  UiFixture scene;
  ui::Button& next = scene.MakeButton("NextButton", At({100, 100}, {120, 60}));
  int nextClicks = 0;
  next.onClick.AddListener([&] { ++nextClicks; });
  AutoplayPlayer& player = AddPlayer(scene.harness);
  player.SetPressesContinue(false);
  scene.harness.Step();
  // Moved between frames: the finger goes where it is now.
  next.gameObject().GetComponent<ui::RectTransform>()->SetAnchoredPosition({600, 300});
  player.SetPressesContinue(true);
  scene.harness.Step(3);
  ASSERT_EQ(nextClicks, 1);
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).position.x, 660.0f);
  EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).position.y, 330.0f);

  // Moved while the finger holds it: lifted where it has gone, so the tap still clicks.
  auto& slide = scene.harness.world().CreateObject("Slide").AddComponent<SlidesWhenPressed>();
  slide.button = &next;
  slide.to = {900, 500};
  scene.harness.Step(3);
  EXPECT_EQ(nextClicks, 2);
  EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).position.x, 960.0f);
  slide.gameObject().SetActive(false);

  // A popup's close control, drawn over the screen, goes before the screen's continue.
  player.SetPressesContinue(false);
  scene.harness.Step(2);
  ui::Button& close = scene.MakeButton("Close", At({100, 500}, {80, 80}));
  int closeClicks = 0;
  close.onClick.AddListener([&] {
    ++closeClicks;
    close.gameObject().SetActive(false);
  });
  player.SetPressesContinue(true);
  scene.harness.Step(3);
  EXPECT_EQ(closeClicks, 1);
  EXPECT_EQ(nextClicks, 2);
  scene.harness.Step(4);
  EXPECT_EQ(nextClicks, 3) << "then the screen under it";
}

using EarningsScene = testing_support::EarningsSceneFixture;

TEST(AutoplayPlayer, plays_the_earnings_screen_and_its_cashback_offer_to_a_settlement) {
  EarningsScene f;
  // One survivor sent to the wrong zone: continue brings up the cashback offer, which the player declines.
  f.economy->AddIncomeForProcessedNPC();
  f.economy->ApplyZonePenalty(game::EconomyManager::GetExpectedZoneFromInfectionState(game::InfectionState::Quarantine),
                              game::DestinationZone::Safe);
  f.economy->ShowRewardMenu();
  AutoplayPlayer& player = AddPlayer(f.harness, 0.1f);
  for (int frame = 0; frame < 600 && f.screen.rewardScreen->activeSelf(); ++frame) f.harness.Step();
  EXPECT_FALSE(f.screen.rewardScreen->activeSelf()) << "the wave is settled";
  EXPECT_TRUE(f.harness.Logged(engine::LogLevel::Info, "Offering cashback of $50 from your cost penalties via ad."));
  EXPECT_EQ(f.MoneyOnDisk(), 250);
  EXPECT_EQ(player.tapCount(), 2u) << "continue, then no thanks (not the watch button before it)";
  EXPECT_FALSE(f.screen.cashbackOffer->activeSelf());
}

TEST(AutoplayPlayer, closes_a_full_screen_advertisement_once_its_close_control_shows) {
  engine::ads::AdProviderConfig config = ads_testing::AdFixture::Quick();
  config.closeWhenWatched = false;
  ads_testing::AdFixture ads(config);
  ads.Record(engine::ads::AdFormat::Interstitial);
  ads.service.Load(engine::ads::AdFormat::Interstitial, "unit");
  ads.harness.StepSeconds(0.2f);
  AutoplayPlayer& player = AddPlayer(ads.harness, 0.1f);
  ads.service.Show(engine::ads::AdFormat::Interstitial, "unit");
  ads.harness.StepSeconds(0.9f);
  EXPECT_TRUE(ads.service.fullScreenShowing()) << "no close control during the countdown";
  EXPECT_EQ(player.tapCount(), 0u);
  ads.harness.StepSeconds(0.4f);
  EXPECT_FALSE(ads.service.fullScreenShowing());
  EXPECT_EQ(player.tapCount(), 1u);
  ads.harness.Step(2);
  EXPECT_TRUE(ads.Journaled("interstitial hidden"));
}

// In a window the fingers are finger events in the window's queue, read as the window reads them.
TEST(AutoplayPlayer, in_a_window_its_taps_come_through_the_window_events) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  {
    testing_support::Harness harness;
    auto backend = std::make_unique<engine::SdlInputBackend>();
    engine::SdlInputBackend& sdl = *backend;
    harness.engine().AddSystem<engine::InputSystem>(std::move(backend));
    sdl.SetWindowSize(1280, 720);
    engine::GameObject& canvasObject = harness.world().CreateObject("Canvas");
    canvasObject.AddComponent<ui::Canvas>().referenceResolution = {1280, 720};
    harness.world().CreateObject("EventSystem").AddComponent<ui::EventSystem>();
    engine::GameObject& buttonObject = harness.world().CreateObject("Continue", &canvasObject.transform());
    auto& rect = buttonObject.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({400, 200});
    rect.SetSizeDelta({200, 80});
    buttonObject.AddComponent<ui::Image>();
    int clicks = 0;
    buttonObject.AddComponent<ui::Button>().onClick.AddListener([&] { ++clicks; });
    harness.engine().AddSystem<AutoplayPlayer>(app::autoplay::MakePolicy(app::AutoplayPolicyKind::Oracle),
                                               app::autoplay::WindowFingers());
    for (int frame = 0; frame < 6 && clicks == 0; ++frame) {
      SDL_Event event;
      while (SDL_PollEvent(&event) != 0) sdl.HandleEvent(event);
      harness.Step();
    }
    EXPECT_EQ(clicks, 1);
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

namespace {

// Drags by `step` each frame for `frames` frames, then lets the view go.
class DragPolicy : public app::autoplay::AutoplayPolicy {
 public:
  DragPolicy(int frames, engine::Vector2 step) : frames_(frames), step_(step) {}
  std::string_view name() const override { return "drag"; }
  const app::autoplay::Control* Choose(std::span<const app::autoplay::Control>) override { return nullptr; }
  bool ChooseLook(engine::Vector2& pixels) override {
    if (frames_ <= 0) return false;
    --frames_;
    pixels = step_;
    return true;
  }

 private:
  int frames_;
  engine::Vector2 step_;
};

struct DragResult {
  float yaw = 0.0f;
  float pitch = 0.0f;
  bool touching = false;
};

// A drag look on its own object and the player dragging through `fingers`; `pump` runs before each
// frame (a window's event loop).
template <typename Pump>
DragResult Drag(testing_support::Harness& harness, std::unique_ptr<app::autoplay::Fingers> fingers, int frames,
                engine::Vector2 step, Pump pump) {
  auto& look = harness.world().CreateObject("CameraRoot").AddComponent<game::FPSLookTouch>();
  auto& player =
      harness.engine().AddSystem<AutoplayPlayer>(std::make_unique<DragPolicy>(frames, step), std::move(fingers));
  for (int frame = 0; frame < frames + 4; ++frame) {
    pump();
    harness.Step();
  }
  EXPECT_FALSE(player.lookFinger().isDown());
  return {look.yaw, look.pitch, look.isTouching};
}

}  // namespace

// The look finger goes down, slides over several frames and lifts, and the drag look turns the view
// as it does for a person's drag: right and up here turn the view right (yaw down) and up.
TEST(AutoplayPlayer, a_drag_on_the_world_turns_the_view_through_scripted_and_window_fingers) {
  {
    testing_support::Harness harness;
    // Down on the first frame, then nine slides of 20 by 10 pixels at 0.1 degrees a pixel.
    const DragResult turned = Drag(harness, app::autoplay::ScriptedFingers(), 10, {20.0f, 10.0f}, [] {});
    EXPECT_NEAR(turned.yaw, -18.0f, 0.01f);
    EXPECT_NEAR(turned.pitch, 9.0f, 0.01f);
    EXPECT_FALSE(turned.touching) << "the finger was lifted";
  }
  {
    testing_support::Harness harness;
    // Forty slides of 20 pixels: the finger is out of reach after eleven, lifts and grips again, and
    // the view goes on turning past what one reach gives.
    const DragResult turned = Drag(harness, app::autoplay::ScriptedFingers(), 41, {-20.0f, 0.0f}, [] {});
    EXPECT_GT(turned.yaw, 1.5f * app::autoplay::LookFinger::kReachPixels * 0.1f);
    EXPECT_LE(turned.yaw, 80.0f);
  }
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  {
    testing_support::Harness harness;
    auto backend = std::make_unique<engine::SdlInputBackend>();
    engine::SdlInputBackend& sdl = *backend;
    harness.engine().AddSystem<engine::InputSystem>(std::move(backend));
    sdl.SetWindowSize(1280, 720);
    const DragResult turned = Drag(harness, app::autoplay::WindowFingers(), 10, {20.0f, 10.0f}, [&sdl] {
      SDL_Event event;
      while (SDL_PollEvent(&event) != 0) sdl.HandleEvent(event);
    });
    EXPECT_NEAR(turned.yaw, -18.0f, 0.05f);
    EXPECT_NEAR(turned.pitch, 9.0f, 0.05f);
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
