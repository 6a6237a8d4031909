// The menu scene as a player meets it: the staggered screens, the security mode's lock following the
// "Scanning" key without a restart, a mode choice starting the gameplay scene through "Loading", the
// exit popup, and the connectivity check started once.

#include "game/frontend/MenuManager.h"

#include <vector>

#include "content/menu/MenuScene.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/frontend/GameModeManager.h"
#include "game/frontend/Loading.h"
#include "tests/content/menu/FrontEndFixture.h"

namespace {

using engine::GameObject;
using game::MenuManager;

class MenuManagerTest : public testing_support::FrontEndFixture {
 protected:
  // The pointer belongs to the scene just loaded. A test that loads the menu again and goes on
  // using it has to look it up again, as the mode choice test does.
  MenuManagerTest() {
    Load(content::kMenuScene);
    menu = harness.world().FindObjectOfType<MenuManager>();
  }
  // The menu with its first connection check over, so the connecting overlay no longer covers it.
  void OpenMenu() {
    ASSERT_NE(menu, nullptr);
    StepUntilConnected();
    ASSERT_TRUE(game::CheckConnection::Instance()->isConnected);
    harness.StepSeconds(1.0f);  // every element of the main screen is in
  }
  // The wait outlasts the stagger: the last of the six elements is due at kModeScreenLead plus
  // five delays, and the stagger test watches for the same 1.5 s.
  void OpenModeScreen() {
    OpenMenu();
    Tap("PlayButton");
    harness.StepSeconds(1.5f);
  }
  // Locked and Unlocked look at separate pairs of objects, so one is not the negation of the
  // other: with one object of a pair off, both can be false. The tests therefore also check that
  // the opposite pair is off.
  bool Locked() const { return menu->LockedButton->activeSelf() && menu->LockedInfo->activeSelf(); }
  bool Unlocked() const { return menu->SecurityPlayButton->activeSelf() && menu->New->activeSelf(); }
  // The game time at which each element was first seen switched on, stepping frame by frame.
  std::vector<float> AppearanceTimes(const std::vector<GameObject*>& elements, float seconds) {
    // -1 stands for "not seen yet". An element that stays hidden comes back as -1 and fails the
    // comparison with its expected time.
    std::vector<float> times(elements.size(), -1.0f);
    const float start = gameTime();
    while (gameTime() < start + seconds) {
      // The look comes before the step, so an element that is already on at the call is recorded
      // at 0. Using activeInHierarchy means an element under a hidden screen does not count as
      // having appeared.
      for (size_t i = 0; i < elements.size(); ++i) {
        if (times[i] < 0.0f && elements[i]->activeInHierarchy()) times[i] = gameTime() - start;
      }
      harness.Step();
    }
    return times;
  }

  MenuManager* menu = nullptr;
};

TEST_F(MenuManagerTest, the_main_screen_appears_element_by_element_and_starts_the_connection_check) {
  ASSERT_NE(menu, nullptr);
  const std::vector<float> times = AppearanceTimes({menu->Logo, menu->PlayButton, menu->ExitButton, menu->Info}, 1.0f);
  for (size_t i = 0; i < times.size(); ++i) {
    // Element i is due i delays after the start: the logo at 0 and the info at three delays.
    EXPECT_NEAR(times[i], menu->delay * static_cast<float>(i), 0.02f) << "element " << i << " at " << times[i];
  }
  const game::CheckConnection* check = game::CheckConnection::Instance();
  ASSERT_NE(check, nullptr);
  // Either state will do, because the first check may already be over and the loop running by the
  // time the screen has appeared.
  EXPECT_TRUE(check->IsChecking() || check->IsLoopRunning());

  // Back to the menu later (after a game), the loop that runs is left alone.
  OpenMenu();
  ASSERT_TRUE(check->IsLoopRunning());
  // The pointer in check was taken before this load and is used after it, so the test also relies
  // on the connection checker outliving the menu scene.
  Load(content::kMenuScene);
  harness.Step();
  EXPECT_FALSE(harness.Logged(engine::LogLevel::Info, "Connection check loop already running."));
  EXPECT_TRUE(check->IsLoopRunning());
  EXPECT_FALSE(check->IsChecking()) << "no second check behind the overlay";
}

TEST_F(MenuManagerTest, the_mode_screen_staggers_from_a_tenth_of_a_second_with_the_first_tab_each_time) {
  OpenMenu();
  const std::vector<GameObject*> order{menu->Title,      menu->SurvivalMode, menu->SecurityMode,
                                       menu->GunnerMode, menu->NewsFlash,    menu->BackButton};
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    // Selecting the gunner tab first makes the checks below meaningful: the survival tab must come
    // from OnPlayButton resetting the selection, not from the state the scene began with.
    menu->ShowModeDetails(content::kGunnerTab);
    menu->OnPlayButton();
    EXPECT_FALSE(menu->MainScreen->activeSelf());
    EXPECT_TRUE(menu->ModeScreen->activeSelf());
    EXPECT_TRUE(menu->ModeDetails[content::kSurvivalTab]->activeSelf());
    EXPECT_FALSE(menu->ModeDetails[content::kGunnerTab]->activeSelf());
    EXPECT_TRUE(menu->SelectionFrame[content::kSurvivalTab]->activeSelf());
    EXPECT_EQ(menu->ModeSelectionImage[content::kSurvivalTab]->color, menu->SelectedColor);
    EXPECT_EQ(menu->ModeSelectionImage[content::kSecurityTab]->color, menu->NotSelectedColor);

    const std::vector<float> times = AppearanceTimes(order, 1.5f);
    // The survival tab keeps its state, so from the second visit on it is there from the start.
    EXPECT_NEAR(times[0], MenuManager::kModeScreenLead, 0.02f);
    // The index still counts the skipped survival element, so the security tab is due at the lead
    // plus two delays and the back button at the lead plus five.
    for (size_t i = 2; i < times.size(); ++i) {
      EXPECT_NEAR(times[i], MenuManager::kModeScreenLead + menu->delay * static_cast<float>(i), 0.02f) << i;
    }
    menu->OnBackButton();
    EXPECT_TRUE(menu->MainScreen->activeSelf());
    EXPECT_FALSE(menu->ModeScreen->activeSelf());
  }
}

TEST_F(MenuManagerTest, the_security_mode_follows_the_scanning_key_on_every_tab_without_a_restart) {
  OpenModeScreen();
  // The lock is checked after a tap on each of the three tabs, since it must show whichever mode's
  // details are open.
  for (int tab : {content::kSurvivalTab, content::kSecurityTab, content::kGunnerTab}) {
    Tap(tab == content::kSurvivalTab ? "SurvivalMode" : tab == content::kSecurityTab ? "SecurityMode" : "GunnerMode");
    EXPECT_TRUE(menu->ModeDetails[tab]->activeSelf()) << tab;
    EXPECT_TRUE(Locked()) << tab;
    EXPECT_FALSE(menu->SecurityPlayButton->activeSelf() || menu->New->activeSelf()) << tab;
  }

  engine::Settings::SetString("Scanning", "Done");  // the second shooting wave was won
  // The key changed while the screen was open, and it is the tab change that brings the lock up to
  // date. Deleting the key below works the same way through a direct call to ShowModeDetails.
  Tap("SecurityMode");
  EXPECT_TRUE(Unlocked());
  EXPECT_FALSE(menu->LockedButton->activeSelf() || menu->LockedInfo->activeSelf());

  engine::Settings::DeleteKey("Scanning");
  menu->ShowModeDetails(content::kSurvivalTab);
  EXPECT_TRUE(Locked());
}

TEST_F(MenuManagerTest, a_mode_choice_writes_the_mode_and_the_target_then_loads_the_loading_scene) {
  struct Case {
    const char* tab;
    const char* play;
    game::GameplayMode mode;
  };
  // The security case needs this key: without it the mode is locked and its play button is
  // switched off.
  engine::Settings::SetString("Scanning", "Done");
  for (const Case& choice : {Case{"SurvivalMode", "SurvivalPlayButton", game::GameplayMode::Shooting},
                             Case{"SecurityMode", "SecurityPlayButton", game::GameplayMode::Scanning}}) {
    SCOPED_TRACE(choice.play);
    // The pass before this one ended in the loading scene, so the menu is loaded afresh and the
    // pointer to it renewed.
    Load(content::kMenuScene);
    menu = harness.world().FindObjectOfType<MenuManager>();
    OpenModeScreen();
    // Both statics are first given values that differ from the expected ones, so the checks below
    // can pass only if the taps wrote them. For the shooting case the mode starts as Scanning, and
    // the target starts as "Menu".
    game::GameModeManager::SelectedMode =
        choice.mode == game::GameplayMode::Shooting ? game::GameplayMode::Scanning : game::GameplayMode::Shooting;
    game::Loading::Level = "Menu";
    Tap(choice.tab);
    Tap(choice.play);
    EXPECT_EQ(game::GameModeManager::SelectedMode, choice.mode);
    EXPECT_EQ(game::Loading::Level, "NewGameplay");
    EXPECT_EQ(activeScene(), content::kLoadingScene);
  }
}

TEST_F(MenuManagerTest, the_keyboard_reaches_the_controls_an_arrow_focuses_and_return_presses) {
  OpenMenu();
  // The arrow gets a frame of its own, so the focus is in place before Return goes down in the
  // next one.
  engine::Input::Scripted().KeyDown(engine::KeyCode::DownArrow);
  harness.Step();
  engine::Input::Scripted().KeyUp(engine::KeyCode::DownArrow);
  engine::Input::Scripted().KeyDown(engine::KeyCode::Return);
  harness.Step();
  engine::Input::Scripted().KeyUp(engine::KeyCode::Return);
  harness.Step();
  EXPECT_TRUE(menu->ModeScreen->activeSelf()) << "the first control is PLAY";
}

TEST_F(MenuManagerTest, the_exit_popup_opens_over_the_main_screen_closes_again_and_its_exit_quits) {
  OpenMenu();
  harness.StepSeconds(1.0f);
  EXPECT_FALSE(menu->ExitPopup->activeSelf());
  Tap("ExitButton");
  ASSERT_TRUE(menu->ExitPopup->activeSelf());
  Tap("PlayButton");  // under the popup: the popup takes the tap
  EXPECT_TRUE(menu->MainScreen->activeSelf());
  EXPECT_FALSE(menu->ModeScreen->activeSelf());

  // No request to quit may exist after NO, which ties the request found at the end to YES. The
  // popup has to be opened again in between, as NO closed it.
  Tap("NoButton");
  EXPECT_FALSE(menu->ExitPopup->activeSelf());
  EXPECT_FALSE(harness.engine().application().quitRequested());
  Tap("ExitButton");
  Tap("YesButton");
  EXPECT_TRUE(harness.engine().application().quitRequested());
}

}  // namespace
