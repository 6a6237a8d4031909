/*
 * Holds the table of options and converts between three forms of a setting: the index of a choice,
 * the integer that choice stands for and what the settings store keeps. Load starts from the
 * defaults and replaces those for which the store holds a valid choice; Store writes the whole set
 * back. In between, Step and Select move the indexes, and the value and name are looked up through
 * the table. The table's order must match the Option enum, because both the definitions and the
 * chosen indexes are addressed by the enum's number.
 */
#include "content/options/OptionValues.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/RenderQuality.h"
#include "engine/settings/SettingsStore.h"

namespace content::options {
namespace {

// Percentages are kept as whole numbers and divided by 100 in Fraction, so 70 becomes a gain of
// 0.7.
constexpr std::array<OptionChoice, 11> kVolume{{{0, "0%"},
                                                {10, "10%"},
                                                {20, "20%"},
                                                {30, "30%"},
                                                {40, "40%"},
                                                {50, "50%"},
                                                {60, "60%"},
                                                {70, "70%"},
                                                {80, "80%"},
                                                {90, "90%"},
                                                {100, "100%"}}};
constexpr std::array<OptionChoice, 9> kSensitivity{{{25, "25%"},
                                                    {50, "50%"},
                                                    {75, "75%"},
                                                    {100, "100%"},
                                                    {125, "125%"},
                                                    {150, "150%"},
                                                    {200, "200%"},
                                                    {250, "250%"},
                                                    {300, "300%"}}};
constexpr std::array<OptionChoice, 2> kOffOn{{{0, "Off"}, {1, "On"}}};
constexpr std::array<OptionChoice, 2> kWindowMode{{{0, "Windowed"}, {1, "Fullscreen"}}};
// Only the width is the value; the height in the name must agree with what ResolutionHeight
// computes from it.
constexpr std::array<OptionChoice, 4> kResolution{
    {{1280, "1280 x 720"}, {1600, "1600 x 900"}, {1920, "1920 x 1080"}, {2560, "2560 x 1440"}}};
constexpr std::array<OptionChoice, 5> kFrameCap{{{0, "None"}, {30, "30"}, {60, "60"}, {120, "120"}, {144, "144"}}};
constexpr std::array<OptionChoice, 3> kTextSize{{{85, "Small"}, {100, "Normal"}, {120, "Large"}}};
// These values are the enum's numbers and serve in memory only; the store keeps the preset's name,
// so renumbering the enum doesn't disturb saved settings.
constexpr std::array<OptionChoice, 3> kQuality{{{static_cast<int>(engine::QualityPreset::Low), "Low"},
                                                {static_cast<int>(engine::QualityPreset::Medium), "Medium"},
                                                {static_cast<int>(engine::QualityPreset::High), "High"}}};

// Keep the rows in enum order, since DefinitionOf indexes straight into them. The last column is
// an index into the choices, not a value: 3 for the look sensitivity means the fourth entry, 100%,
// and 10 for a volume means 100%. Inserting a choice ahead of a default shifts that default.
constexpr std::array<OptionDefinition, kOptionCount> kDefinitions{{
    {Option::MasterVolume, "Options.MasterVolume", "Master volume", kVolume, 10},
    {Option::MusicVolume, "Options.MusicVolume", "Music", kVolume, 10},
    {Option::EffectsVolume, "Options.EffectsVolume", "Effects", kVolume, 10},
    {Option::VoiceVolume, "Options.VoiceVolume", "Voices", kVolume, 10},
    {Option::InterfaceVolume, "Options.InterfaceVolume", "Interface sounds", kVolume, 10},
    {Option::LookSensitivity, "Options.LookSensitivity", "Look sensitivity", kSensitivity, 3},
    {Option::InvertY, "Options.InvertY", "Invert look up/down", kOffOn, 0},
    {Option::Fullscreen, "Options.Fullscreen", "Display", kWindowMode, 0},
    {Option::Resolution, "Options.Resolution", "Window size", kResolution, 0},
    {Option::FrameCap, "Options.FrameCap", "Frame rate cap", kFrameCap, 0},
    {Option::VerticalSync, "Options.VerticalSync", "Vertical sync", kOffOn, 1},
    {Option::Subtitles, "Options.Subtitles", "Subtitles", kOffOn, 1},
    {Option::TextSize, "Options.TextSize", "Text size", kTextSize, 1},
    {Option::RenderQuality, kRenderQualityKey, "Render quality", kQuality, 1},
}};

// Only an exact match counts; a value between two choices is not rounded to the nearer one.
std::optional<size_t> ChoiceWithValue(const OptionDefinition& definition, int value) {
  const auto found = std::find_if(definition.choices.begin(), definition.choices.end(),
                                  [value](const OptionChoice& choice) { return choice.value == value; });
  if (found == definition.choices.end()) return std::nullopt;
  return static_cast<size_t>(found - definition.choices.begin());
}

// The stored value of one option, or empty when nothing (or nothing readable) is stored.
std::optional<int> StoredValue(const engine::SettingsStore& settings, const OptionDefinition& definition) {
  // A missing key is the normal case for a player who has changed nothing, so it gives no warning.
  if (!settings.HasKey(definition.key)) return std::nullopt;
  if (definition.option == Option::RenderQuality) {
    const std::string name = settings.GetString(definition.key);
    const auto preset = engine::ParseQualityPreset(name);
    if (!preset) {
      engine::Log::Warning("Stored option {} holds \"{}\", no quality preset; using the default", definition.key, name);
      return std::nullopt;
    }
    return static_cast<int>(*preset);
  }
  // The fallback passed to GetInt doubles as the sign of an unreadable value. It must stay a
  // number that no option offers, or a real choice would be taken for an error.
  constexpr int kNotAnInteger = -987654321;
  const int value = settings.GetInt(definition.key, kNotAnInteger);
  if (value == kNotAnInteger) {
    engine::Log::Warning("Stored option {} is not a number; using the default", definition.key);
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::span<const OptionDefinition, kOptionCount> OptionDefinitions() { return kDefinitions; }

// Needs a real Option; the cast index is not checked.
const OptionDefinition& DefinitionOf(Option option) { return kDefinitions[static_cast<size_t>(option)]; }

// Multiplying first keeps the integer division exact for the offered widths: 1600 * 9 = 14400, and
// 14400 / 16 = 900.
int ResolutionHeight(int width) { return width * 9 / 16; }

// The array starts as zeros, which would mean the first choice of each option, such as a volume of
// 0%, so each index is set from the table.
OptionValues::OptionValues() {
  for (const OptionDefinition& definition : kDefinitions) {
    choices_[static_cast<size_t>(definition.option)] = definition.defaultChoice;
  }
}

OptionValues OptionValues::Load(const engine::SettingsStore& settings) {
  OptionValues values;
  for (const OptionDefinition& definition : kDefinitions) {
    const std::optional<int> stored = StoredValue(settings, definition);
    // Select has already stored the value when it returns true, so the loop goes on both for a
    // missing key and for an accepted one. A stored volume of 55 fails, is logged and leaves the
    // default of 100% in place.
    if (!stored || values.Select(definition.option, *stored)) continue;
    engine::Log::Warning("Stored option {} holds {}, which is not one of its choices; using the default",
                         definition.key, *stored);
  }
  return values;
}

// Defaults are written as well, so after one call every key exists. ApplyStoredOptions relies on
// this when it takes the fullscreen key as the sign that options have been saved.
void OptionValues::Store(engine::SettingsStore& settings) const {
  for (const OptionDefinition& definition : kDefinitions) {
    if (definition.option == Option::RenderQuality) {
      settings.SetString(definition.key, engine::NameOf(static_cast<engine::QualityPreset>(value(definition.option))));
    } else {
      settings.SetInt(definition.key, value(definition.option));
    }
  }
}

// The index needs no range check, because the constructor, Step and Select only ever set indexes
// of existing choices.
int OptionValues::value(Option option) const { return DefinitionOf(option).choices[choice(option)].value; }

std::string_view OptionValues::choiceName(Option option) const {
  return DefinitionOf(option).choices[choice(option)].name;
}

void OptionValues::Step(Option option, int direction) {
  const size_t count = DefinitionOf(option).choices.size();
  size_t& current = choices_[static_cast<size_t>(option)];
  // Only the sign of the direction counts, and 0 steps forward. Adding count before subtracting 1
  // keeps the unsigned index from wrapping below zero: with 11 volumes, going back from 0 gives (0
  // + 10) % 11 = 10, and going on from 10 gives 0.
  current = direction >= 0 ? (current + 1) % count : (current + count - 1) % count;
}

bool OptionValues::Select(Option option, int value) {
  const std::optional<size_t> found = ChoiceWithValue(DefinitionOf(option), value);
  if (found) choices_[static_cast<size_t>(option)] = *found;
  return found.has_value();
}

}  // namespace content::options
