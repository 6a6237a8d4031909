// The options screen in the menu scene, headless: each option takes effect as it changes, is saved
// at once (a second engine on the same data folder starts with it), bad stored values fall back to
// the default with a warning, and reset brings every default back.

#include <gtest/gtest.h>

#include <functional>

#include "content/options/OptionsApply.h"
#include "content/options/OptionsScreen.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/frontend/SubtitleManager.h"
#include "game/weapons/FPSLookTouch.h"
#include "tests/content/menu/FrontEndFixture.h"

namespace {

using content::options::Option;
using content::options::OptionsScreen;
using content::options::OptionValues;

// Changes options through the menu's OptionsScreen and reads the result where it must arrive: the
// audio mixer, the canvases, a first-person look, the render system and the stored settings. Each
// test starts in a freshly loaded menu scene. Tests of persistence call RunAgain, which replaces
// the engine, loads the menu again and finds the new screen, so pointers and references taken from
// the first run must not be used after it.
class OptionsTest : public testing_support::FrontEndFixture {
 protected:
  void SetUp() override { OpenMenu(); }

  void OpenMenu() {
    Load(content::kMenuScene);
    harness.Step();
    screen = harness.world().FindObjectOfType<OptionsScreen>();
    ASSERT_NE(screen, nullptr);
  }
  // A second run on the same data folder, ended as a crash would: only what was saved survives.
  void RunAgain() {
    // The fixture's constructor runs once per test, so what it set on the first engine is repeated
    // here for the second. The scenes must be registered before OpenMenu loads one. The probe
    // server and its override belong to the fixture and carry on across the restart.
    harness.RestartAfterCrash();
    harness.engine().GetOrAddSystem<engine::http::HttpClient>().OverrideReachability(true);
    harness.engine().GetOrAddSystem<engine::ads::AdService>().Configure(
        engine::ads::AdProviderConfig::For(engine::ads::AdServiceMode::Off));
    content::RegisterScenes(harness.engine().scenes());
    OpenMenu();
  }

  // Looked up on each call rather than kept, so that after RunAgain it gives the new engine's
  // mixer.
  engine::AudioMixer& mixer() { return harness.engine().GetOrAddSystem<engine::AudioSystem>().mixer(); }
  engine::ui::Canvas& menuCanvas() { return *harness.world().Find("MenuCanvas")->GetComponent<engine::ui::Canvas>(); }
  // A first-person look in the scene, dragged up by 100 pixels; returns its pitch.
  float PitchAfterDragUp(game::FPSLookTouch& look) {
    // Starting from zero makes the returned pitch the effect of this drag alone, so results of
    // several drags can be compared. Each touch phase gets its own frame.
    look.pitch = 0.0f;
    engine::Input::Scripted().TouchBegan(0, {100, 150});
    harness.Step();
    engine::Input::Scripted().TouchMoved(0, {100, 250});
    harness.Step();
    engine::Input::Scripted().TouchEnded(0, {100, 250});
    harness.Step();
    return look.pitch;
  }

  OptionsScreen* screen = nullptr;
};

TEST_F(OptionsTest, the_main_menu_button_opens_the_screen_and_back_closes_it) {
  StepUntilConnected();
  harness.StepSeconds(2.0f);  // the main screen's buttons come in one after another
  Tap("OptionsButton");
  EXPECT_TRUE(screen->IsOpen());
  Tap("OptionsBackButton");
  EXPECT_FALSE(screen->IsOpen());
}

TEST_F(OptionsTest, each_volume_reaches_its_bus_at_once_and_plays_its_test_sound) {
  struct Case {
    Option option;
    std::function<float(engine::AudioMixer&)> gain;
  };
  const Case cases[] = {
      {Option::MasterVolume, [](engine::AudioMixer& m) { return m.masterVolume(); }},
      {Option::MusicVolume, [](engine::AudioMixer& m) { return m.busVolume(engine::AudioBus::Music); }},
      {Option::EffectsVolume, [](engine::AudioMixer& m) { return m.busVolume(engine::AudioBus::Effects); }},
      {Option::VoiceVolume, [](engine::AudioMixer& m) { return m.busVolume(engine::AudioBus::Voice); }},
      {Option::InterfaceVolume, [](engine::AudioMixer& m) { return m.busVolume(engine::AudioBus::Interface); }},
  };
  screen->Open();
  for (const Case& c : cases) {
    // Two steps down from full volume: 1.0, 0.9, 0.8. The buses are read while the master is
    // already at 0.8 and must still give 0.8, not 0.64, so a bus volume is expected without the
    // master mixed in.
    screen->Change(c.option, -1);
    screen->Change(c.option, -1);
    EXPECT_FLOAT_EQ(c.gain(mixer()), 0.8f) << content::options::DefinitionOf(c.option).key;
  }
  // The last change was the interface volume: its bus's test sound is the one playing.
  EXPECT_TRUE(screen->testSounds[static_cast<size_t>(engine::AudioBus::Interface)]->isPlaying());
  EXPECT_EQ(screen->testSounds[static_cast<size_t>(engine::AudioBus::Interface)]->bus, engine::AudioBus::Interface);
}

TEST_F(OptionsTest, sensitivity_and_invert_change_how_far_and_which_way_a_drag_looks) {
  auto& look = harness.world().CreateObject("Look").AddComponent<game::FPSLookTouch>();
  harness.Step();
  const float normal = PitchAfterDragUp(look);
  // With a baseline of zero the comparisons below would hold even if the options did nothing, so
  // the test stops here in that case.
  ASSERT_GT(normal, 0.0f) << "a drag up looks up by default";

  screen->Change(Option::LookSensitivity, +1);  // 100% -> 125%
  EXPECT_NEAR(PitchAfterDragUp(look), normal * 1.25f, 1e-4f);
  screen->Change(Option::InvertY, +1);
  // The sensitivity is still at 125%, so the two options must combine: a baseline of 4 degrees
  // would give -5.
  EXPECT_NEAR(PitchAfterDragUp(look), -normal * 1.25f, 1e-4f);
}

TEST_F(OptionsTest, text_size_scales_every_canvas_and_subtitles_off_hides_the_band) {
  const float normal = menuCanvas().scaleFactor();
  screen->Change(Option::TextSize, +1);  // normal -> large
  EXPECT_NEAR(menuCanvas().scaleFactor(), normal * 1.2f, 1e-5f);
  screen->Change(Option::TextSize, +1);  // goes round to small
  // Both factors are relative to the normal size, not to the one before: after large, small is
  // 0.85 of normal, not 1.2 x 0.85 = 1.02.
  EXPECT_NEAR(menuCanvas().scaleFactor(), normal * 0.85f, 1e-5f);

  // The presentation overlay's layout: a subtitle manager on the canvas and its band below it.
  engine::GameObject& overlay = harness.world().CreateObject("Overlay");
  overlay.AddComponent<game::SubtitleManager>();
  engine::GameObject& band = harness.world().CreateObject("SubtitleBase", &overlay.transform());
  screen->Change(Option::Subtitles, +1);
  // The band was created without a CanvasGroup, so turning subtitles off has to add one before it
  // can hide the band through alpha.
  ASSERT_NE(band.GetComponent<engine::ui::CanvasGroup>(), nullptr);
  EXPECT_EQ(band.GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.0f);
  screen->Change(Option::Subtitles, +1);
  EXPECT_EQ(band.GetComponent<engine::ui::CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(OptionsTest, render_quality_is_applied_and_stored_under_its_own_key) {
  auto& render = harness.engine().GetOrAddSystem<engine::RenderSystem>();
  screen->Change(Option::RenderQuality, +1);  // medium -> high
  EXPECT_EQ(render.quality.shadowMapSize, engine::QualityOf(engine::QualityPreset::High).shadowMapSize);
  // Unlike the keys that begin with "Options.", this one has no prefix, and it holds the preset's
  // name instead of a number.
  EXPECT_EQ(engine::Settings::GetString("RenderQuality"), "high");
}

TEST_F(OptionsTest, changes_are_there_in_the_next_run_and_applied_when_its_scene_loads) {
  screen->Change(Option::MusicVolume, -1);
  screen->Change(Option::InvertY, +1);
  screen->Change(Option::TextSize, +1);
  // A copy, since the screen it comes from does not outlast the restart.
  const OptionValues chosen = screen->values();

  RunAgain();
  EXPECT_EQ(OptionValues::Load(harness.engine().settings()), chosen);
  // Checked before the screen is opened, which shows that loading the scene applies the stored
  // values by itself. One step down from full volume is 0.9.
  EXPECT_FLOAT_EQ(mixer().busVolume(engine::AudioBus::Music), 0.9f);
  EXPECT_NEAR(menuCanvas().interfaceScale, 1.2f, 1e-6f);
  screen->Open();
  EXPECT_EQ(screen->values(), chosen);
}

TEST_F(OptionsTest, reset_brings_back_every_default_in_this_run_and_the_next) {
  for (const auto& definition : content::options::OptionDefinitions()) screen->Change(definition.option, +1);
  // Makes sure there is something to reset; otherwise the checks below would prove nothing.
  ASSERT_NE(screen->values(), OptionValues());
  screen->ResetToDefaults();
  EXPECT_EQ(screen->values(), OptionValues());
  EXPECT_FLOAT_EQ(mixer().masterVolume(), 1.0f);
  EXPECT_NEAR(menuCanvas().interfaceScale, 1.0f, 1e-6f);

  // The restart keeps only what was saved, so this shows that the reset reached the store and not
  // just the running systems.
  RunAgain();
  EXPECT_EQ(OptionValues::Load(harness.engine().settings()), OptionValues());
}

TEST_F(OptionsTest, stored_values_that_are_no_choice_read_as_the_default_with_a_warning) {
  // Three ways to be wrong: a number between the volume's steps of ten, text where a number
  // belongs, and an unknown preset name. Each has its own warning.
  engine::Settings::SetInt("Options.MusicVolume", 55);
  engine::Settings::SetString("Options.TextSize", "huge");
  engine::Settings::SetString("RenderQuality", "ultra");
  const OptionValues loaded = OptionValues::Load(harness.engine().settings());
  EXPECT_EQ(loaded, OptionValues());
  EXPECT_TRUE(
      harness.Logged(engine::LogLevel::Warning,
                     "Stored option Options.MusicVolume holds 55, which is not one of its choices; using the default"));
  EXPECT_TRUE(
      harness.Logged(engine::LogLevel::Warning, "Stored option Options.TextSize is not a number; using the default"));
  EXPECT_TRUE(harness.Logged(engine::LogLevel::Warning,
                             "Stored option RenderQuality holds \"ultra\", no quality preset; using the default"));
}

}  // namespace
