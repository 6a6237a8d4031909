// The scanning run played with a gamepad alone, through SDL's virtual controller: B held skips the
// briefing, the d-pad brings the focus to the welcome's control and A presses it.

#include <gtest/gtest.h>

#include <memory>

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/run/GameManager.h"
#include "tests/support/Harness.h"
#include "tests/support/VirtualPad.h"

using testing_support::Harness;
using testing_support::VirtualPad;

namespace {

struct PadRun {
  Harness harness;
  engine::SdlInputBackend* sdl = nullptr;

  PadRun() {
    auto backend = std::make_unique<engine::SdlInputBackend>();
    sdl = backend.get();
    harness.engine().AddSystem<engine::InputSystem>(std::move(backend));
    content::RegisterScenes(harness.engine().scenes());
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      testing_support::PumpSdlEvents(*sdl);
      harness.Step();
    }
  }
  void Press(VirtualPad& pad, SDL_GameControllerButton button) {
    pad.Button(button, true);
    Frames(1);
    pad.Button(button, false);
    Frames(1);
  }
};

}  // namespace

TEST(GamepadPlay, b_held_skips_the_briefing_and_the_d_pad_and_a_press_the_welcomes_continue) {
  PadRun run;
  ASSERT_TRUE(run.harness.engine().scenes().LoadSceneImmediately(content::kGameplayScene));
  VirtualPad pad;
  ASSERT_TRUE(pad.ready()) << SDL_GetError();
  run.Frames(30);  // the pad arrives; the briefing begins
  auto* manager = run.harness.world().FindObjectOfType<game::GameManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->ContinueButton, nullptr);
  EXPECT_FALSE(manager->ContinueButton->activeInHierarchy());

  pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  run.Frames(70);  // a little over a second
  pad.Button(SDL_CONTROLLER_BUTTON_B, false);
  run.Frames(1);
  ASSERT_TRUE(manager->ContinueButton->activeInHierarchy()) << "the skip stops at the welcome";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // held, not tapped: no pause

  auto* continueButton = manager->ContinueButton->GetComponentInChildren<engine::ui::Button>();
  ASSERT_NE(continueButton, nullptr);
  auto* events = engine::ui::EventSystem::current();
  ASSERT_NE(events, nullptr);
  // A player steps the focus about until it is on the control, as they would on the screen.
  const SDL_GameControllerButton moves[] = {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                            SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                            SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_UP,
                                            SDL_CONTROLLER_BUTTON_DPAD_UP};
  for (const SDL_GameControllerButton move : moves) {
    if (events->selected() == continueButton) break;
    run.Press(pad, move);
  }
  ASSERT_EQ(events->selected(), continueButton);
  run.Press(pad, SDL_CONTROLLER_BUTTON_A);
  run.Frames(5);
  EXPECT_FALSE(manager->ContinueButton->activeInHierarchy());  // the tutorial went on
}
