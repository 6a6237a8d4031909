/*
 * Sends simulated touches through the event system to buttons and counts the listener calls that
 * come out. The fixture supplies the canvas, the input and the event system. Tap takes the point
 * where the touch begins and, if it ends elsewhere, a second point. The cases cover what makes a
 * click, what blocks one, and which element gets the tap when several overlap.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Vector2;
using ui_testing::At;
using ui_testing::UiFixture;
namespace ui = engine::ui;

TEST(Button, a_tap_on_it_calls_every_listener_once_in_order_and_removed_listeners_are_not_called) {
  UiFixture scene;
  ui::Button& button = scene.MakeButton("Next", At({100, 100}, {200, 80}));
  std::vector<int> calls;
  button.onClick.AddListener([&] { calls.push_back(1); });
  button.onClick.AddListener([&] { calls.push_back(2); });
  scene.Tap({150, 120});
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));

  button.onClick.RemoveAllListeners();
  EXPECT_EQ(button.onClick.listenerCount(), 0u);
  scene.Tap({150, 120});
  // Still the two calls from the first tap, so the second one reached no listener.
  EXPECT_EQ(calls.size(), 2u);
}

TEST(Button, no_click_when_the_touch_ends_elsewhere_or_the_button_cannot_be_used) {
  UiFixture scene;
  ui::Button& button = scene.MakeButton("Approve", At({100, 100}, {200, 80}));
  ui::Button& other = scene.MakeButton("Confiscate", At({400, 100}, {200, 80}));
  int clicks = 0;
  int otherClicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  other.onClick.AddListener([&] { ++otherClicks; });

  // The button spans x 100 to 300 and y 100 to 180, the other one x 400 to 600. A click needs both
  // the start and the end of the touch on the same button, so none of these three taps counts for
  // either.
  scene.Tap({150, 120}, {900, 500});  // slid off to empty space
  scene.Tap({150, 120}, {450, 120});  // slid onto another button
  scene.Tap({900, 500}, {150, 120});  // began elsewhere
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(otherClicks, 0);

  // Either switch is enough to block the click. The button's own is tested first and then
  // restored, so the next tap is stopped only by the group on the canvas above it.
  button.interactable = false;
  scene.Tap({150, 120});
  button.interactable = true;
  auto& group = scene.canvasObject.AddComponent<ui::CanvasGroup>();
  group.interactable = false;
  scene.Tap({150, 120});
  EXPECT_EQ(clicks, 0);
  group.interactable = true;
  scene.Tap({150, 120});
  EXPECT_EQ(clicks, 1);
}

TEST(Button, press_respects_the_state_and_invoking_the_click_directly_does_not) {
  UiFixture scene;
  ui::Button& button = scene.MakeButton("Fire", At({0, 0}, {10, 10}));
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  button.interactable = false;
  button.Press();
  EXPECT_EQ(clicks, 0);
  button.onClick.Invoke();  // a keyboard shortcut runs the handlers whatever the state
  EXPECT_EQ(clicks, 1);
}

TEST(Button, its_state_reads_pressed_while_a_finger_holds_it_and_disabled_when_unusable) {
  UiFixture scene;
  ui::Button& button = scene.MakeButton("Fire", At({100, 100}, {200, 80}));
  // Nothing here sets the target graphic: the button uses the image on its own object.
  EXPECT_EQ(button.targetGraphic, button.gameObject().GetComponent<ui::Image>());
  EXPECT_EQ(button.state(), ui::Button::State::Normal);
  scene.input().TouchBegan(0, {150, 120});
  // Input is handled during a step, so the state is read only after one has run.
  scene.harness.Step();
  EXPECT_EQ(button.state(), ui::Button::State::Pressed);
  EXPECT_EQ(button.stateColor(), button.pressedColor);
  // The finger lifts outside the button, which must end the pressed state even though it makes no
  // click.
  scene.input().TouchEnded(0, {900, 500});
  scene.harness.Step();
  EXPECT_EQ(button.state(), ui::Button::State::Normal);
  // No step follows: the state has to read disabled as soon as the object is inactive.
  button.gameObject().SetActive(false);
  EXPECT_EQ(button.state(), ui::Button::State::Disabled);
}

TEST(Button, a_listener_may_rebind_the_buttons_listeners_while_the_click_runs) {
  // As a decision panel does: every tap removes the old bindings and binds the next item.
  UiFixture scene;
  ui::Button& button = scene.MakeButton("Approve", At({100, 100}, {200, 80}));
  std::vector<int> decided;
  std::function<void(int)> bind = [&](int item) {
    button.onClick.RemoveAllListeners();
    // The item is captured by value because the listener outlives this call of bind.
    button.onClick.AddListener([&, item] {
      decided.push_back(item);
      // This removes the listener that is running, so it comes last and nothing captured is read
      // after it.
      bind(item + 1);
    });
  };
  bind(1);
  button.onClick.AddListener([&] { decided.push_back(-1); });  // removed by the first click before it runs
  scene.Tap({150, 120});
  scene.Tap({150, 120});
  // The first tap runs item 1, which clears the list and binds item 2; neither the -1 listener nor
  // the new one runs in that same click. The second tap runs item 2 and leaves item 3 bound.
  EXPECT_EQ(decided, (std::vector<int>{1, 2}));
  EXPECT_EQ(button.onClick.listenerCount(), 1u);
}

TEST(Button, the_topmost_element_takes_the_tap_and_a_panel_on_top_swallows_it) {
  UiFixture scene;
  ui::Button& below = scene.MakeButton("Below", At({100, 100}, {200, 200}));
  ui::Button& above = scene.MakeButton("Above", At({150, 150}, {200, 200}));  // a later sibling, drawn over
  int belowClicks = 0;
  int aboveClicks = 0;
  below.onClick.AddListener([&] { ++belowClicks; });
  above.onClick.AddListener([&] { ++aboveClicks; });
  // This point lies in both buttons and goes to the upper one. The next, (120, 120), lies outside
  // the upper one, which starts at 150.
  scene.Tap({200, 200});
  scene.Tap({120, 120});
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(belowClicks, 1);

  // A label inside the button passes the tap to it.
  engine::GameObject& label =
      scene.Element("Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &above.gameObject());
  // The text is hit first but handles no taps itself, so the tap passes up to the button that is
  // its parent.
  label.AddComponent<ui::Text>().SetText("GO");
  scene.Tap({200, 200});
  EXPECT_EQ(aboveClicks, 2);

  // A popup's backdrop on top takes the tap although it has no button.
  scene.Panel("Backdrop", At({0, 0}, {1280, 720}));
  // The backdrop is hit first too, but no button is among its parents, so the tap ends there and
  // does not fall through to the buttons behind.
  scene.Tap({200, 200});
  EXPECT_EQ(aboveClicks, 2);
  EXPECT_EQ(belowClicks, 1);
}

TEST(Button, canvases_with_higher_sorting_orders_take_taps_first) {
  UiFixture scene;
  engine::GameObject& overlayObject = scene.harness.world().CreateObject("Overlay");
  auto& overlay = overlayObject.AddComponent<ui::Canvas>();
  overlay.referenceResolution = {1280, 720};
  // Both buttons cover the same area, each on its own canvas, so only the canvas order decides who
  // gets the tap.
  ui::Button& low = scene.MakeButton("Low", At({0, 0}, {400, 400}), &overlayObject);
  ui::Button& high = scene.MakeButton("High", At({0, 0}, {400, 400}));
  int lowClicks = 0;
  int highClicks = 0;
  low.onClick.AddListener([&] { ++lowClicks; });
  high.onClick.AddListener([&] { ++highClicks; });
  scene.canvas.sortingOrder = 5;  // the first canvas now draws over the one enabled after it
  scene.Tap({100, 100});
  scene.canvas.sortingOrder = -1;
  scene.Tap({100, 100});
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 1);
}
