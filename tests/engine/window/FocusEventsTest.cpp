// A window that loses its focus or is minimised tells the scene's components, as the run's pause
// relies on; each change is told once.

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/window/WindowSystem.h"
#include "tests/engine/render/WindowFixture.h"

namespace {

// Keeps the callbacks as words in the order they came, so one comparison of the list checks order,
// count and the flag passed.
class PauseListener : public engine::Component {
 public:
  std::vector<std::string> heard;
  void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus back" : "focus lost"); }
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "paused" : "resumed"); }
};

class FocusEventsTest : public testing_support::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // The return leaves only this function; the listener stays null, and GoogleTest does not run
    // the body of a test skipped in its set-up.
    if (IsSkipped()) return;
    listener = &harness.world().CreateObject("Listener").AddComponent<PauseListener>();
    harness.Step(2);
    listener->heard.clear();  // whatever the desktop said while the window opened
  }
  // Puts the event in SDL's own queue, addressed to the harness's window, then steps one frame so
  // that the engine has handled it before the caller looks at the list.
  void Send(SDL_WindowEventID which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(which);
    event.window.windowID = SDL_GetWindowID(harness.engine().GetSystem<engine::WindowSystem>()->window().native());
    SDL_PushEvent(&event);
    harness.Step();
  }

  PauseListener* listener = nullptr;
};

TEST_F(FocusEventsTest, losing_focus_and_minimising_reach_the_components_once_each) {
  Send(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"focus lost"}));
  EXPECT_FALSE(harness.engine().application().focused());
  // A repeat of the loss already told: it must add nothing, so the list grows only by the "paused"
  // of the next event. The list is not cleared between checks, and each expectation therefore
  // repeats the earlier entries.
  Send(SDL_WINDOWEVENT_FOCUS_LOST);
  Send(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"focus lost", "paused"}));
  EXPECT_TRUE(harness.engine().application().paused());
  Send(SDL_WINDOWEVENT_RESTORED);
  Send(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"focus lost", "paused", "resumed", "focus back"}));
}

}  // namespace
