/*
 * Locates the rendered WAV themes and turns one into an audio clip. LoadTheme takes its default
 * folder from MusicFolder and reads the file; when that yields no samples it logs a warning and
 * returns StandInLoop's synthesised chord under the same clip name.
 */
#include "content/sound/Music.h"

#include <string>
#include <vector>

#include "engine/audio/Synthesis.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace content::sound {
namespace {

constexpr float kStandInSeconds = 4.0f;

}  // namespace

std::filesystem::path MusicFolder() {
  std::error_code error;
  // The error_code overloads report failure instead of throwing; when the link cannot be read, the
  // working directory becomes the base.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path here = error ? std::filesystem::current_path(error) : program.parent_path();
  // Beside the binary in a build folder; ../share/edgewatch/music once installed.
  for (const std::filesystem::path& folder :
       {here / "music", here.parent_path() / "music", here.parent_path() / "share" / "edgewatch" / "music"}) {
    if (std::filesystem::is_directory(folder, error)) return folder;
  }
  return here / "music";
}

engine::AudioClipPtr LoadTheme(std::string_view name, const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / (std::string(name) + ".wav");
  std::string error;
  std::optional<engine::wav::Sound> sound = engine::wav::Read(file, error);
  if (sound && !sound->samples.empty()) {
    return engine::AudioClip::Create(std::string(name), std::move(sound->samples), sound->sampleRate);
  }
  engine::Log::Warning("Music \"{}\" could not be loaded ({}); a short stand-in loop plays instead", name,
                       sound ? "the file is empty" : error);
  return StandInLoop(name);
}

engine::AudioClipPtr StandInLoop(std::string_view name) {
  namespace synth = engine::Synth;
  // Every frequency makes whole cycles in kStandInSeconds, so the loop joins without a jump.
  const bool menu = name == kMenuTheme;
  // Multiples of 0.25 Hz fit four seconds exactly: 146.75 Hz makes 587 cycles, where 146.8 Hz
  // would make 587.2 and jump at the join.
  const float chord[] = {menu ? 220.0f : 146.75f, menu ? 261.5f : 174.5f, menu ? 329.75f : 220.0f};
  std::vector<float> samples;
  for (float frequency : chord) synth::MixInto(samples, synth::Tone(frequency, kStandInSeconds, 0.15f));
  const std::vector<float> swell = synth::Tone(0.5f, kStandInSeconds, 0.3f);
  // The swell makes two whole cycles in the loop and moves the gain between 0.4 and 1.0, so it
  // joins cleanly too.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] *= 0.7f + swell[i];
  return engine::AudioClip::Create(std::string(name), std::move(samples), synth::kSampleRate);
}

}  // namespace content::sound
