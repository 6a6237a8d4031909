/*
 * Checks how the keyboard moves and uses button focus, by sending key events through the fixture's
 * input and stepping the harness so that the event system reacts. The tests then read the selected
 * button, or a count raised by Play's click listener. Each test builds its own menu, so focus
 * starts empty, and later checks within a test build on the focus left by earlier ones.
 */
#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "tests/engine/ui/UiFixture.h"

using engine::KeyCode;
using ui_testing::At;
using ui_testing::UiFixture;
namespace ui = engine::ui;

namespace {

// A main menu: Play above Exit, Info right of Exit, and a locked mode below Exit.
struct Menu : UiFixture {
  ui::Button& play = MakeButton("Play", At({540, 400}, {200, 60}));
  ui::Button& exit = MakeButton("Exit", At({540, 300}, {200, 60}));
  ui::Button& info = MakeButton("Info", At({900, 290}, {100, 60}));
  ui::Button& locked = MakeButton("Locked", At({540, 200}, {200, 60}));
  int plays = 0;

  Menu() {
    locked.SetInteractable(false);
    play.onClick.AddListener([this] { ++plays; });
  }
  // Press and release get a step each, so the interface sees the key down in one step and up in
  // the next. Without the release, a second press of the same key would find it still held.
  void Key(KeyCode key) {
    input().KeyDown(key);
    harness.Step();
    input().KeyUp(key);
    harness.Step();
  }
};

}  // namespace

TEST(Focus, the_arrow_keys_move_the_focus_to_the_nearest_usable_button_that_way) {
  Menu menu;
  EXPECT_EQ(menu.eventSystem.selected(), nullptr);
  menu.Key(KeyCode::DownArrow);  // nothing focused yet: the first usable button
  EXPECT_EQ(menu.eventSystem.selected(), &menu.play);
  EXPECT_EQ(menu.play.state(), ui::Button::State::Selected);

  struct Step {
    KeyCode key;
    ui::Button* expected;
  };
  // The steps form one walk, each starting where the last one ended, so their order matters. Play
  // holds the focus at the start.
  const Step steps[] = {
      {KeyCode::DownArrow, &menu.exit},
      {KeyCode::DownArrow, &menu.exit},  // the locked mode below cannot be used, Info is to the side
      {KeyCode::RightArrow, &menu.info},
      {KeyCode::RightArrow, &menu.info},  // nothing further right
      {KeyCode::LeftArrow, &menu.exit},
      {KeyCode::UpArrow, &menu.play},
  };
  for (const Step& step : steps) {
    menu.Key(step.key);
    EXPECT_EQ(menu.eventSystem.selected(), step.expected) << static_cast<int>(step.key);
  }
}

TEST(Focus, return_presses_the_focused_button_only_while_it_is_usable) {
  Menu menu;
  menu.eventSystem.SetSelected(&menu.play);
  menu.Key(KeyCode::Return);
  EXPECT_EQ(menu.plays, 1);
  menu.play.SetInteractable(false);
  menu.Key(KeyCode::Return);
  EXPECT_EQ(menu.plays, 1);

  // Play is usable again here, so only the switched-off navigation keys can keep the count at 1
  // and the focus in place.
  menu.play.SetInteractable(true);
  menu.eventSystem.navigationKeys = false;
  menu.Key(KeyCode::Return);
  menu.Key(KeyCode::DownArrow);
  EXPECT_EQ(menu.plays, 1);
  EXPECT_EQ(menu.eventSystem.selected(), &menu.play);

  menu.harness.world().Destroy(menu.play.gameObject());
  menu.harness.Step();
  EXPECT_EQ(menu.eventSystem.selected(), nullptr);  // a destroyed button holds no focus
}

TEST(Focus, tab_walks_the_usable_buttons_in_draw_order_and_shift_tab_walks_back_both_going_round) {
  Menu menu;
  const auto tabTo = [&menu](ui::Button* expected, const char* what) {
    menu.Key(KeyCode::Tab);
    const ui::Button* selected = menu.eventSystem.selected();
    EXPECT_EQ(selected, expected) << what << ": " << (selected ? selected->gameObject().name() : "none");
  };
  tabTo(&menu.play, "nothing focused yet: the first");
  tabTo(&menu.exit, "next");
  tabTo(&menu.info, "next");
  tabTo(&menu.play, "round past the end, passing over the locked mode");

  // Shift stays down through both tabs, because Key releases only the key it was given.
  menu.input().KeyDown(KeyCode::LeftShift);
  tabTo(&menu.info, "shift: back round past the start");
  tabTo(&menu.exit, "shift: back");
  menu.input().KeyUp(KeyCode::LeftShift);
}
