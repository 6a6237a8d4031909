/*
 * Checks how the event system finds the element under a pointer and sends pointer events to it.
 * Touches and mouse moves are queued on the input and take effect at the next step, while raycasts
 * answer at once from the scene as it stands. Screen canvases are hit directly by the point;
 * world-space canvases need a ray, taken from the main camera or from a function the game sets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Vector2;
using ui_testing::At;
using ui_testing::UiFixture;
namespace ui = engine::ui;

namespace {

// Hears the pointer going down and up, as a hold-to-fire control does.
struct HoldControl : engine::Component, ui::PointerHandler {
  bool held = false;
  // Counted apart from the held flag, since a second release would leave that flag looking the
  // same.
  int ups = 0;
  void OnPointerDown(const ui::PointerEvent& event) override {
    (void)event;
    held = true;
  }
  void OnPointerUp(const ui::PointerEvent& event) override {
    (void)event;
    held = false;
    ++ups;
  }
};

}  // namespace

TEST(EventSystem, the_current_one_is_the_newest_enabled_and_none_without_one_in_the_scene) {
  // Uses the bare harness because the interface fixture brings an event system of its own, and
  // this test has to start with none.
  testing_support::Harness harness;
  EXPECT_EQ(ui::EventSystem::current(), nullptr);
  auto& first = harness.world().CreateObject("First").AddComponent<ui::EventSystem>();
  auto& second = harness.world().CreateObject("Second").AddComponent<ui::EventSystem>();
  EXPECT_EQ(ui::EventSystem::current(), &second);
  // Switching off the newest one hands the role back to the older one that is still enabled.
  second.gameObject().SetActive(false);
  EXPECT_EQ(ui::EventSystem::current(), &first);
}

TEST(EventSystem, a_touch_is_over_the_interface_only_on_active_elements_that_stop_touches) {
  UiFixture scene;
  engine::GameObject& panel = scene.Panel("Panel", At({100, 100}, {300, 300}));
  engine::GameObject& hint = scene.Panel("Hint", At({500, 100}, {100, 100}));
  engine::GameObject& label = scene.Element("Label", At({700, 100}, {100, 100}));
  label.AddComponent<ui::Text>().raycastTarget = false;
  engine::GameObject& faded = scene.Panel("Faded", At({900, 100}, {100, 100}));
  faded.AddComponent<ui::CanvasGroup>().SetAlpha(0.0f);  // invisible, yet it still stops touches
  engine::GameObject& passThrough = scene.Panel("PassThrough", At({1100, 100}, {100, 100}));
  passThrough.AddComponent<ui::CanvasGroup>().blocksRaycasts = false;
  hint.SetActive(false);

  struct Case {
    Vector2 point;
    bool over;
  };
  // The panel spans 100 to 400 on both axes: its corner at (400, 400) still counts, and x = 401 is
  // already outside. The other points fall on the inactive hint, the label that ignores touches,
  // the faded panel, the pass-through panel, and empty space.
  const Case cases[] = {{{150, 150}, true},  {{400, 400}, true}, {{401, 150}, false},  {{550, 150}, false},
                        {{750, 150}, false}, {{950, 150}, true}, {{1150, 150}, false}, {{50, 50}, false}};
  // Each case gets its own finger, so one step handles all the points and the case index doubles
  // as the finger id.
  for (int finger = 0; finger < static_cast<int>(std::size(cases)); ++finger) {
    scene.input().TouchBegan(finger, cases[finger].point);
  }
  scene.harness.Step();
  for (int finger = 0; finger < static_cast<int>(std::size(cases)); ++finger) {
    EXPECT_EQ(scene.eventSystem.IsPointerOverGameObject(finger), cases[finger].over)
        << "at " << cases[finger].point.x << ", " << cases[finger].point.y;
  }
  EXPECT_FALSE(scene.eventSystem.IsPointerOverGameObject(42));  // no such finger down

  // Finger 0 is still down on the panel. The answer has to change with no step in between, as soon
  // as the image is off.
  panel.GetComponent<ui::Image>()->SetEnabled(false);
  EXPECT_FALSE(scene.eventSystem.IsPointerOverGameObject(0));
}

TEST(EventSystem, the_mouse_is_over_the_interface_where_it_points) {
  UiFixture scene;
  scene.Panel("Panel", At({100, 100}, {300, 300}));
  scene.input().MouseMove({200, 200});
  scene.harness.Step();
  // Without a finger id the question is about the mouse.
  EXPECT_TRUE(scene.eventSystem.IsPointerOverGameObject());
  scene.input().MouseMove({600, 200});
  scene.harness.Step();
  EXPECT_FALSE(scene.eventSystem.IsPointerOverGameObject());
}

TEST(EventSystem, raycast_all_lists_the_elements_under_a_point_topmost_first) {
  UiFixture scene;
  engine::GameObject& back = scene.Panel("Back", At({0, 0}, {500, 500}));
  engine::GameObject& child = scene.Panel("Child", At({0, 0}, {100, 100}), &back);
  engine::GameObject& front = scene.Panel("Front", At({50, 50}, {100, 100}));
  engine::GameObject& hidden = scene.Panel("Hidden", At({0, 0}, {500, 500}));
  hidden.SetActive(false);
  std::vector<engine::GameObject*> hits;
  scene.eventSystem.RaycastAll({75, 75}, hits);
  // The point (75, 75) lies in all four panels. The later sibling comes first, then the child
  // before its parent, and the inactive panel is left out although it was added last.
  EXPECT_EQ(hits, (std::vector<engine::GameObject*>{&front, &child, &back}));
  EXPECT_EQ(scene.eventSystem.Raycast({300, 300}), &back);
}

TEST(EventSystem, a_world_space_panel_is_touched_through_the_camera_ray) {
  UiFixture scene;
  engine::GameObject& panelObject = scene.harness.world().CreateObject("DecisionPanel");
  panelObject.AddComponent<ui::RectTransform>().SetSizeDelta({200, 100});
  panelObject.AddComponent<ui::Canvas>().renderMode = ui::RenderMode::WorldSpace;
  panelObject.transform().SetPosition({0.0f, 0.0f, -5.0f});
  // The 200 by 100 units become a panel of 2 by 1 metres, spanning x from -1 to 1 around its
  // centre.
  panelObject.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  // Anchored at the middle of the left edge and 100 units wide, so it fills the left half of the
  // panel, x from -1 to 0.
  engine::GameObject& approve =
      scene.Panel("Approve", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 100}}, &panelObject);

  // No camera wired yet: the panel cannot be touched.
  EXPECT_EQ(scene.eventSystem.Raycast({640, 360}), nullptr);
  // A camera at the origin looking down -z, 100 pixels per metre at the panel's distance.
  scene.eventSystem.screenPointToRay = [](const Vector2& point, engine::Vector3& origin, engine::Vector3& direction) {
    origin = engine::Vector3{0.0f};
    // For x = 590 this gives (590 - 640) / 500 = -0.1 per metre of depth, so the ray meets the
    // panel 5 metres away at x = -0.5, on the element. For x = 690 it meets it at 0.5, in the
    // empty half.
    direction = engine::Vector3{(point.x - 640.0f) / 500.0f, (point.y - 360.0f) / 500.0f, -1.0f};
    return true;
  };
  EXPECT_EQ(scene.eventSystem.Raycast({590, 360}), &approve);  // half a metre left of the centre
  EXPECT_EQ(scene.eventSystem.Raycast({690, 360}), nullptr);   // the panel's right half has nothing

  // A screen canvas element covering the same point is on top of the world.
  engine::GameObject& bar = scene.Panel("TopBar", At({0, 0}, {1280, 720}));
  EXPECT_EQ(scene.eventSystem.Raycast({590, 360}), &bar);
}

TEST(EventSystem, down_and_up_reach_the_pressed_handler_wherever_the_touch_ends) {
  UiFixture scene;
  engine::GameObject& fire = scene.Panel("Fire", At({100, 100}, {100, 100}));
  HoldControl& control = fire.AddComponent<HoldControl>();
  scene.input().TouchBegan(3, {150, 150});
  scene.harness.Step();
  EXPECT_TRUE(control.held);
  // The control that took the press keeps the touch until it ends, so the release still reaches it
  // from (600, 600), far outside its area.
  scene.input().TouchMoved(3, {600, 600});  // dragging off the button keeps it held
  scene.harness.Step();
  EXPECT_TRUE(control.held);
  scene.input().TouchEnded(3, {600, 600});
  scene.harness.Step();
  EXPECT_FALSE(control.held);
  EXPECT_EQ(control.ups, 1);
}

TEST(EventSystem, switching_the_event_system_off_releases_what_is_held) {
  UiFixture scene;
  HoldControl& control = scene.Panel("Fire", At({100, 100}, {100, 100})).AddComponent<HoldControl>();
  scene.input().TouchBegan(0, {150, 150});
  scene.harness.Step();
  ASSERT_TRUE(control.held);
  // No step follows: the release has to come from switching off itself, or a held control would
  // stay held with nobody left to release it.
  scene.eventSystem.gameObject().SetActive(false);
  EXPECT_FALSE(control.held);
  // The real end of the touch comes later and must not send a second release, so the count stays
  // at 1.
  scene.input().TouchEnded(0, {150, 150});
  scene.harness.Step();
  EXPECT_EQ(control.ups, 1);
}

TEST(EventSystem, a_world_space_button_is_touched_and_clicked_through_the_main_camera_by_default) {
  UiFixture scene;
  engine::GameObject& cameraObject = scene.harness.world().CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0.0f, 1.0f, 0.0f});
  const auto& camera = cameraObject.AddComponent<engine::Camera>();

  engine::GameObject& panelObject = scene.harness.world().CreateObject("DecisionPanel");
  panelObject.AddComponent<ui::RectTransform>().SetSizeDelta({200, 100});
  panelObject.AddComponent<ui::Canvas>().renderMode = ui::RenderMode::WorldSpace;
  // The panel is 2 metres wide around x = 0.5, so it spans -0.5 to 1.5, and the button in its left
  // half spans -0.5 to 0.5.
  panelObject.transform().SetPosition({0.5f, 1.0f, -4.0f});
  panelObject.transform().SetLocalScale(engine::Vector3{0.01f});  // two metres by one
  ui::Button& approve =
      scene.MakeButton("Approve", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 100}}, &panelObject);
  int clicks = 0;
  approve.onClick.AddListener([&] { ++clicks; });

  // World x = 0 falls on the button and x = 1 in the empty half. Projecting them through the
  // camera gives the screen points, so the test needs no pixel numbers of its own.
  const engine::Vector3 onButton = camera.WorldToScreenPoint({0.0f, 1.0f, -4.0f});
  const engine::Vector3 offButton = camera.WorldToScreenPoint({1.0f, 1.0f, -4.0f});  // the panel's empty half
  EXPECT_EQ(scene.eventSystem.Raycast({onButton.x, onButton.y}), &approve.gameObject());
  EXPECT_EQ(scene.eventSystem.Raycast({offButton.x, offButton.y}), nullptr);
  // The raycasts above only look; this sends the same point through input, a step and the button's
  // listeners.
  scene.Tap({onButton.x, onButton.y});
  EXPECT_EQ(clicks, 1);

  // A ray the game sets itself takes over from the main camera.
  scene.eventSystem.screenPointToRay = [](const Vector2&, engine::Vector3&, engine::Vector3&) { return false; };
  // The function above returns false, meaning no ray, and the main camera is not asked instead, so
  // the point that hit the button before now hits nothing.
  EXPECT_EQ(scene.eventSystem.Raycast({onButton.x, onButton.y}), nullptr);
}
