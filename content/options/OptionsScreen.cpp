/*
 * Builds the options panel and runs it. A press on a row's button reaches Change, which steps the
 * value, writes and saves the settings, applies them to the engine and refreshes the labels, so
 * there is no separate confirm step and Back only hides the panel. BuildOptionsScreen must have
 * run before OpenOptionsScreen can find a screen, and it fills the labels, sounds and layer that
 * the methods use. Those pointers refer to objects under the same canvas as the component.
 */
#include "content/options/OptionsScreen.h"

#include <string>

#include "content/menu/MenuWidgets.h"
#include "content/options/OptionsApply.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synthesis.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Canvas.h"

namespace content::options {
namespace {

namespace ui = engine::ui;
using namespace menu_widgets::palette;
using menu_widgets::LabelledButton;
using ui::TextAnchor;
using ui_elements::At;
using ui_elements::Fill;
using ui_elements::Label;
using ui_elements::Panel;

// Over the menus, the pause menu and the presentation overlay.
constexpr int kOptionsSortingOrder = 500;
// Two columns of seven hold the 14 options exactly. BuildRow knows only two column positions, so
// an index of 14 would land on top of the row at index 7.
constexpr size_t kRowsPerColumn = 7;
constexpr float kRowHeight = 66.0f;
constexpr float kColumnWidth = 720.0f;
const ui::Color kDim{0.0f, 0.0f, 0.0f, 0.75f};
const ui::Color kStepFace{0.3f, 0.33f, 0.31f, 1.0f};

// The bus a volume option sets; the master volume is heard through the effects.
engine::AudioBus TestBusOf(Option option) {
  switch (option) {
    case Option::MusicVolume:
      return engine::AudioBus::Music;
    case Option::VoiceVolume:
      return engine::AudioBus::Voice;
    case Option::InterfaceVolume:
      return engine::AudioBus::Interface;
    default:
      return engine::AudioBus::Effects;
  }
}

bool IsVolume(Option option) {
  return option == Option::MasterVolume || option == Option::MusicVolume || option == Option::EffectsVolume ||
         option == Option::VoiceVolume || option == Option::InterfaceVolume;
}

engine::AudioClipPtr TestClip() {
  std::vector<float> samples = engine::Synth::Tone(660.0f, 0.18f, 0.5f);
  engine::Synth::ApplyEnvelope(samples, 0.01f, 0.08f);
  return engine::AudioClip::Create("OptionsTestSound", std::move(samples), engine::Synth::kSampleRate);
}

// Makes one source per bus, stored at the bus's own number so that PlayTestSound can look it up
// directly. They all share one clip.
void AddTestSounds(engine::GameObject& object, OptionsScreen& screen) {
  const engine::AudioClipPtr clip = TestClip();
  for (size_t bus = 0; bus < engine::kAudioBusCount; ++bus) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.playOnAwake = false;
    source.bus = static_cast<engine::AudioBus>(bus);
    source.ignoreListenerPause = true;  // heard from the pause menu too
    screen.testSounds[bus] = &source;
  }
}

// One option's row: its name on the left, then "<", the current choice and ">".
void BuildRow(engine::Transform& panel, OptionsScreen& screen, const OptionDefinition& definition, size_t index) {
  const size_t column = index / kRowsPerColumn;
  const size_t row = index % kRowsPerColumn;
  // The columns are centred at -400 and +400, which leaves 80 units between them. Index 9 gives
  // column 1, row 2, so x = 400 and y = 220 - 132 = 88.
  const float x = column == 0 ? -kColumnWidth / 2.0f - 40.0f : kColumnWidth / 2.0f + 40.0f;
  const float y = 220.0f - kRowHeight * static_cast<float>(row);
  // Names the row after the part of the key behind the dot: "Options.MusicVolume" becomes
  // "MusicVolume". "RenderQuality" has no dot; find then returns npos, adding 1 wraps it to 0, and
  // the whole key is kept.
  engine::GameObject& line = ui_elements::Element(std::string(definition.key.substr(definition.key.find('.') + 1)),
                                                  panel, At({0.5f, 0.5f}, {x, y}, {kColumnWidth, kRowHeight - 8.0f}));
  engine::Transform& place = line.transform();
  Label("Name", place, At({0.0f, 0.5f}, {0.0f, 0.0f}, {350.0f, 60.0f}), definition.label, 32, TextAnchor::MiddleLeft,
        kInk);
  const Option option = definition.option;
  // The listener holds a reference to the screen, which must live as long as the button, and a
  // copy of the option, since the local ends with this function.
  LabelledButton("Previous", place, At({1.0f, 0.5f}, {-300.0f, 0.0f}, {60.0f, 56.0f}), "<", kStepFace, kInk, 36)
      .onClick.AddListener([&screen, option] { screen.Change(option, -1); });
  // The label starts empty and gets its text from ShowChoices when the screen opens.
  screen.choiceLabels[static_cast<size_t>(option)] = &Label(
      "Choice", place, At({1.0f, 0.5f}, {-70.0f, 0.0f}, {220.0f, 60.0f}), "", 32, TextAnchor::MiddleCenter, kHazard);
  LabelledButton("Next", place, At({1.0f, 0.5f}, {0.0f, 0.0f}, {60.0f, 56.0f}), ">", kStepFace, kInk, 36)
      .onClick.AddListener([&screen, option] { screen.Change(option, +1); });
}

}  // namespace

void OptionsScreen::Open() {
  // Reads the settings afresh each time, so the rows don't show values left from an earlier
  // opening. The labels are filled before the layer appears.
  values_ = OptionValues::Load(engine::Engine::Current().settings());
  ShowChoices();
  if (layer) layer->SetActive(true);
}

void OptionsScreen::Close() {
  if (layer) layer->SetActive(false);
}

bool OptionsScreen::IsOpen() const { return layer != nullptr && layer->activeSelf(); }

// The sound comes last so that it is heard at the new volume. Values go round at the ends, so ">"
// on 100% leads to 0%, and the test sound is then played at that gain.
void OptionsScreen::Change(Option option, int direction) {
  values_.Step(option, direction);
  StoreAndApply();
  if (IsVolume(option)) PlayTestSound(option);
}

void OptionsScreen::ResetToDefaults() {
  // A fresh OptionValues holds the defaults, so all options are reset, saved and applied in one
  // go, without a test sound.
  values_ = OptionValues();
  StoreAndApply();
}

// Every press saves the store, so a change survives even if the screen is never closed.
void OptionsScreen::StoreAndApply() {
  engine::Engine& engine = engine::Engine::Current();
  values_.Store(engine.settings());
  engine.settings().Save();
  // The default parts include the window and the render quality, so a change to any option applies
  // those again too.
  ApplyOptions(engine, values_);
  ShowChoices();
}

void OptionsScreen::ShowChoices() {
  for (const OptionDefinition& definition : OptionDefinitions()) {
    ui::Text* label = choiceLabels[static_cast<size_t>(definition.option)];
    // Options without a label are passed over.
    if (label) label->SetText(values_.choiceName(definition.option));
  }
}

void OptionsScreen::PlayTestSound(Option changed) {
  engine::AudioSource* source = testSounds[static_cast<size_t>(TestBusOf(changed))];
  if (source == nullptr) return;
  // Stopping first makes quick presses restart the sound from its beginning.
  source->Stop();
  source->Play();
}

// The component and its sound sources sit on the canvas object, which stays active; opening and
// closing switch only the dimmed layer beneath it.
OptionsScreen& BuildOptionsScreen(engine::World& world) {
  engine::GameObject& canvasObject = world.CreateObject("OptionsCanvas");
  canvasObject.AddComponent<ui::RectTransform>();
  canvasObject.AddComponent<ui::Canvas>().sortingOrder = kOptionsSortingOrder;
  auto& screen = canvasObject.AddComponent<OptionsScreen>();
  AddTestSounds(canvasObject, screen);

  ui::Image& dim = Panel("OptionsScreen", canvasObject.transform(), Fill(), kDim);
  dim.raycastTarget = true;  // nothing behind the screen can be pressed
  engine::Transform& panel =
      Panel("Panel", dim.transform(), At({0.5f, 0.5f}, {0.0f, 0.0f}, {1560.0f, 780.0f}), kPanel).transform();
  Label("Title", panel, At({0.5f, 1.0f}, {0.0f, -55.0f}, {1400.0f, 80.0f}), "<b>OPTIONS</b>", 58,
        TextAnchor::MiddleCenter, kHazard)
      .SetRichText(true);
  size_t index = 0;
  // The position comes from the table's order, filling the left column from the top and then the
  // right one.
  for (const OptionDefinition& definition : OptionDefinitions()) BuildRow(panel, screen, definition, index++);

  LabelledButton("ResetButton", panel, At({0.5f, 0.0f}, {-220.0f, 70.0f}, {400.0f, 90.0f}), "Reset to defaults",
                 kStepFace, kInk, 36)
      .onClick.AddListener([&screen] { screen.ResetToDefaults(); });
  LabelledButton("OptionsBackButton", panel, At({0.5f, 0.0f}, {220.0f, 70.0f}, {400.0f, 90.0f}), "<b>Back</b>", kHazard,
                 kDarkInk, 40)
      .onClick.AddListener([&screen] { screen.Close(); });

  screen.layer = &dim.gameObject();
  // Hidden only after all rows are built; Open shows it again.
  screen.layer->SetActive(false);
  return screen;
}

bool OpenOptionsScreen(engine::World& world) {
  // Searching by type means a menu needs no pointer to the screen, only the world both are in.
  auto* screen = world.FindObjectOfType<OptionsScreen>();
  if (screen == nullptr) return false;
  screen->Open();
  return true;
}

}  // namespace content::options
