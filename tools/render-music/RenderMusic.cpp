// Renders the game's music at build time: every score of content/sound through the General MIDI
// sound font with libfluidsynth, offline, into <out>/<name>.wav (16-bit mono).
//
// Each score is one loop of whole bars. It is rendered for its loop and then a few seconds more,
// with nothing new starting, so the notes of the last bar ring out; that tail is added back onto
// the head of the loop. Played round and round, the clip then sounds just like the score played
// over and over, and the seam at the bar line has no click.
//
//   edgewatch_render_music --sound-font <file.sf2> --out <folder>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/sound/MusicScores.h"
#include "engine/audio/WavFile.h"

namespace {

constexpr int kSampleRate = 44100;
constexpr double kTailSeconds = 4.0;  // long enough for the sound font's releases and reverb
constexpr float kPeak = 0.8f;

struct Event {
  size_t sample;
  bool on;
  int channel;
  int key;
  int velocity;
};

std::vector<Event> EventsOf(const content::sound::Score& score) {
  const double samplesPerBeat = kSampleRate * 60.0 / score.beatsPerMinute;
  std::vector<Event> events;
  for (const content::sound::ScoreNote& note : score.notes) {
    const auto at = [&](double beat) { return static_cast<size_t>(std::lround(beat * samplesPerBeat)); };
    events.push_back({at(note.startBeat), true, note.channel, note.key, note.velocity});
    events.push_back({at(note.startBeat + note.beats), false, note.channel, note.key, 0});
  }
  // Note-offs before note-ons at the same sample, so a repeated key starts afresh.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.sample != b.sample ? a.sample < b.sample : (!a.on && b.on);
  });
  return events;
}

// Renders `count` samples into `mono` from `from` on (the mix of both channels).
void Render(fluid_synth_t* synth, std::vector<float>& mono, size_t from, size_t count) {
  std::vector<float> left(count), right(count);
  fluid_synth_write_float(synth, static_cast<int>(count), left.data(), 0, 1, right.data(), 0, 1);
  for (size_t i = 0; i < count; ++i) mono[from + i] = 0.5f * (left[i] + right[i]);
}

std::vector<float> RenderScore(fluid_synth_t* synth, const content::sound::Score& score) {
  for (const content::sound::ScoreInstrument& instrument : score.instruments) {
    if (instrument.channel != 9) fluid_synth_program_change(synth, instrument.channel, instrument.program);
    fluid_synth_cc(synth, instrument.channel, 7, instrument.volume);
  }
  const size_t loop = static_cast<size_t>(std::lround(score.loopSeconds() * kSampleRate));
  const size_t tail = static_cast<size_t>(std::lround(kTailSeconds * kSampleRate));
  std::vector<float> rendered(loop + tail, 0.0f);
  size_t done = 0;
  for (const Event& event : EventsOf(score)) {
    const size_t at = std::min(event.sample, loop);
    if (at > done) {
      Render(synth, rendered, done, at - done);
      done = at;
    }
    if (event.on) {
      fluid_synth_noteon(synth, event.channel, event.key, event.velocity);
    } else {
      fluid_synth_noteoff(synth, event.channel, event.key);
    }
  }
  Render(synth, rendered, done, rendered.size() - done);
  fluid_synth_system_reset(synth);

  // Fold the ringing-out back onto the head of the loop.
  std::vector<float> looped(rendered.begin(), rendered.begin() + static_cast<std::ptrdiff_t>(loop));
  for (size_t i = 0; i < tail; ++i) looped[i % loop] += rendered[loop + i];
  float peak = 0.0f;
  for (float sample : looped) peak = std::max(peak, std::fabs(sample));
  if (peak > 0.0f) {
    for (float& sample : looped) sample *= kPeak / peak;
  }
  return looped;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "render-music: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string soundFont;
  std::filesystem::path out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--sound-font") soundFont = argv[i + 1];
    if (flag == "--out") out = argv[i + 1];
  }
  if (soundFont.empty() || out.empty()) return Fail("usage: edgewatch_render_music --sound-font <sf2> --out <folder>");

  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  fluid_synth_t* synth = new_fluid_synth(settings);
  int status = 0;
  if (fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
    status = Fail("cannot load the sound font " + soundFont);
  }
  std::error_code folderError;
  std::filesystem::create_directories(out, folderError);
  for (const content::sound::Score& score : content::sound::MusicScores()) {
    if (status != 0) break;
    const std::vector<float> samples = RenderScore(synth, score);
    std::string error;
    if (!engine::wav::Write(out / (score.name + ".wav"), samples, kSampleRate, error)) status = Fail(error);
  }
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return status;
}
