// What the sound content costs when it is made: one spoken line, the whole voice catalogue, every
// effect, and loading the two rendered themes (rendering them happens at build time, see
// docs/content-sound.md).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/sound/Music.h"
#include "content/sound/SoundEffects.h"
#include "content/sound/VoiceCatalogue.h"
#include "content/sound/VoiceLines.h"
#include "engine/audio/Speech.h"

namespace {

// The service is made once, outside the loop, so its construction is not timed. The list of voices
// is asked for inside the loop, so its cost is part of the result.
void BM_SpeakOneLine(benchmark::State& state) {
  engine::SpeechService speech;
  const std::string line = "We walked for three days to get here.";
  double seconds = 0.0;
  for (auto _ : state) {
    const engine::Speech spoken = speech.Speak("line", line, content::sound::SurvivorVoices({})[0]);
    // Lengths are summed over the run and kAvgIterations divides the sum by the iterations: ten
    // clips of 2 s give 20 / 10 = 2 s of speech per line, to set against the time it took to make.
    seconds += spoken.clip->length();
    benchmark::DoNotOptimize(spoken.clip);
  }
  state.counters["speech_s_per_line"] = benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpeakOneLine)->Unit(benchmark::kMillisecond);

void BM_SpeakOneLineOverTheRadio(benchmark::State& state) {
  engine::SpeechService speech;
  const std::string line = "Contact at the barrier! They are coming over the fields!";
  // Everything but the colour keeps its default, so this differs from the plain line in voice and
  // text as well as in the radio treatment.
  engine::SpeechVoice radio;
  radio.colour = engine::SpeechColour::Radio;
  for (auto _ : state) benchmark::DoNotOptimize(speech.Speak("line", line, radio).clip);
}
BENCHMARK(BM_SpeakOneLineOverTheRadio)->Unit(benchmark::kMillisecond);

void BM_VoiceCatalogue(benchmark::State& state) {
  engine::SpeechService speech;
  size_t lines = 0;
  for (auto _ : state) {
    // The catalogue lives for one iteration, so destroying it is timed along with making it. The
    // line count is overwritten, not summed, and reports a single catalogue.
    const content::sound::VoiceCatalogue catalogue = content::sound::VoiceCatalogue::Make(speech);
    lines = catalogue.lineCount();
    benchmark::DoNotOptimize(catalogue.Announcement().clip);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_VoiceCatalogue)->Unit(benchmark::kMillisecond);

void BM_SoundEffects(benchmark::State& state) {
  for (auto _ : state) {
    const content::sound::SoundEffects effects = content::sound::SoundEffects::Make();
    benchmark::DoNotOptimize(effects.size());
  }
}
BENCHMARK(BM_SoundEffects)->Unit(benchmark::kMillisecond);

// One iteration loads both themes, so the reported time is the sum of the two loads.
void BM_LoadBothThemes(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(content::sound::LoadTheme(content::sound::kMenuTheme));
    benchmark::DoNotOptimize(content::sound::LoadTheme(content::sound::kGameplayTheme));
  }
}
BENCHMARK(BM_LoadBothThemes)->Unit(benchmark::kMillisecond);

}  // namespace
