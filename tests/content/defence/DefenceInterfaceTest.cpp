/*
 * Checks the defence interface against a live yard: the safe zone's end screens and damage
 * feedback, and the pool's wave display and kill banner. Each test builds a fresh
 * YardWithInterface, then drives the zone or pool directly and reads the result from the widgets.
 * Simulated time is stepped where a flash or banner has to hide itself.
 */
#include <gtest/gtest.h>

#include "content/defence/DefenceInterface.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/defence/DefenceFixture.h"

using testing_support::DefenceYard;
using testing_support::ZombieKind;

namespace {

// The yard is constructed first because the builder needs its world, zone and pool; as the earlier
// member it also outlives ui.
struct YardWithInterface {
  YardWithInterface() : yard(ZombieKind::Animator, 1, 1) {
    yard.harness.world().BeginBuild();
    ui = content::BuildDefenceInterface(yard.harness.world(), *yard.zone, *yard.pool);
    yard.harness.world().EndBuild();
    yard.zone->Start();  // wires the buttons built after the safe zone started
    yard.harness.Step();
  }
  DefenceYard yard;
  content::DefenceInterface ui;
};

}  // namespace

TEST(DefenceInterface, the_end_screens_start_hidden_and_their_buttons_report_once) {
  YardWithInterface s;
  game::SafeZoneManager& zone = *s.yard.zone;
  for (engine::GameObject* panel : {zone.zoneSecuredUI, zone.waveCompletedUI, zone.UnlockUI, zone.gameOverUI}) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf()) << panel->name();
  }
  zone.ShowZoneSecuredScreen();
  s.yard.harness.Step();
  zone.zoneSecuredButton->Press();
  zone.zoneSecuredButton->onClick.Invoke();  // a keyboard shortcut on the same frame
  // Press and the direct Invoke both fire before another step, yet one success is counted.
  EXPECT_EQ(s.yard.attack->successes, 1);
  EXPECT_FALSE(zone.zoneSecuredUI->activeSelf());
}

TEST(DefenceInterface, blows_flash_the_screen_and_empty_the_bar_and_the_flash_hides_itself) {
  YardWithInterface s;
  game::SafeZoneManager& zone = *s.yard.zone;
  zone.TakeDamage(30.0f);
  // A blow of 30 leaving 0.7 of the bar corresponds to a full health of 100: 70 / 100.
  EXPECT_NEAR(zone.healthBarFill->fillAmount(), 0.7f, 1e-5f);
  EXPECT_TRUE(zone.damageEffectImage->activeSelf());
  s.yard.harness.StepSeconds(0.5f);
  EXPECT_FALSE(zone.damageEffectImage->activeSelf());
  zone.TakeDamage(10.0f);
  EXPECT_TRUE(zone.damageEffectImage->activeSelf()) << "every blow flashes again";
}

TEST(DefenceInterface, the_wave_display_and_kill_banner_follow_the_wave) {
  YardWithInterface s;
  s.yard.pool->StartNextWave();
  EXPECT_EQ(s.ui.waveUI->waveText->text(), "<b>Wave 1</b>");
  EXPECT_EQ(s.ui.waveUI->zombieCountText->text(), "Zombies: 1 / 1");
  DefenceYard::Shoot(*s.yard.Active().at(0), 100.0f);
  EXPECT_TRUE(s.yard.pool->zombieKillNotificationUI->activeSelf());
  s.yard.harness.StepSeconds(1.6f);
  EXPECT_FALSE(s.yard.pool->zombieKillNotificationUI->activeSelf());
}
