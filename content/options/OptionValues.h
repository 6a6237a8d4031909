#pragma once
// The player's options: what each one is called, the choices it offers, where it is stored and its
// default. Every option is one stored integer under its own "Options." key (the render quality keeps
// the preset's name under "RenderQuality", which the app reads when it starts).

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace engine {
class SettingsStore;
}

namespace content::options {

enum class Option {
  MasterVolume,
  MusicVolume,
  EffectsVolume,
  VoiceVolume,
  InterfaceVolume,
  LookSensitivity,
  InvertY,
  Fullscreen,
  Resolution,
  FrameCap,
  VerticalSync,
  Subtitles,
  TextSize,
  RenderQuality,
};
inline constexpr size_t kOptionCount = 14;

struct OptionChoice {
  int value;              // what is stored
  std::string_view name;  // what the screen shows
};

struct OptionDefinition {
  Option option;
  std::string_view key;
  std::string_view label;
  std::span<const OptionChoice> choices;
  size_t defaultChoice;
};

// Every option, in the order the screen lists them.
std::span<const OptionDefinition, kOptionCount> OptionDefinitions();
const OptionDefinition& DefinitionOf(Option option);

// The stored key of the render quality preset ("low", "medium", "high").
inline constexpr std::string_view kRenderQualityKey = "RenderQuality";

// One choice per option, as indexes into the option's choices.
class OptionValues {
 public:
  OptionValues();  // every option at its default

  // What the settings hold; a missing key reads as the default, a stored value that is none of the
  // option's choices as the default with a warning naming the key.
  static OptionValues Load(const engine::SettingsStore& settings);
  // Writes every option (the caller saves the store).
  void Store(engine::SettingsStore& settings) const;

  int value(Option option) const;
  std::string_view choiceName(Option option) const;
  size_t choice(Option option) const { return choices_[static_cast<size_t>(option)]; }
  // Moves to the next (+1) or previous (-1) choice, going round at the ends.
  void Step(Option option, int direction);
  bool Select(Option option, int value);  // false, unchanged, when `value` is none of its choices

  // Volumes as gains 0..1, sensitivity and text size as factors.
  float Fraction(Option option) const { return static_cast<float>(value(option)) / 100.0f; }
  bool IsOn(Option option) const { return value(option) != 0; }

  bool operator==(const OptionValues&) const = default;

 private:
  std::array<size_t, kOptionCount> choices_{};
};

// The window size option stores the width; this is its 16:9 height.
int ResolutionHeight(int width);

}  // namespace content::options
