#include "content/sound/SoundEffects.h"

#include <vector>

#include "engine/audio/SynthFilters.h"
#include "engine/audio/Synthesis.h"
#include "engine/core/Log.h"

namespace content::sound {
namespace {

using engine::Synth::Waveform;
namespace synth = engine::Synth;
using Samples = std::vector<float>;

constexpr int kRate = synth::kSampleRate;

// `part` mixed into `into` from `atSeconds` on.
void MixAt(Samples& into, const Samples& part, float atSeconds, float gain = 1.0f) {
  const size_t offset = static_cast<size_t>(atSeconds * kRate);
  if (into.size() < offset + part.size()) into.resize(offset + part.size(), 0.0f);
  for (size_t i = 0; i < part.size(); ++i) into[offset + i] += gain * part[i];
}

Samples Decaying(Samples samples, float halfLife) {
  synth::ApplyDecay(samples, halfLife);
  synth::ApplyEnvelope(samples, 0.001f, 0.005f);
  return samples;
}

// A burst of noise kept to a band: the body of shots, impacts and clicks.
Samples NoiseBurst(float seconds, float lowHz, float highHz, float halfLife, uint32_t seed, float amplitude = 0.8f) {
  Samples noise = synth::Noise(seconds, amplitude, seed);
  synth::BandPass(noise, lowHz, highHz);
  return Decaying(std::move(noise), halfLife);
}

// A low sine that falls in pitch: the weight under a shot, a heartbeat, a blow.
Samples Thump(float fromHz, float toHz, float seconds, float halfLife, float amplitude = 0.8f) {
  return Decaying(synth::Glide(fromHz, toHz, seconds, amplitude), halfLife);
}

// Struck metal: a few partials that do not belong to one pitch.
Samples Ring(std::initializer_list<float> partials, float seconds, float halfLife, float amplitude = 0.3f) {
  Samples ring;
  for (float partial : partials) synth::MixInto(ring, synth::Tone(partial, seconds, amplitude));
  return Decaying(std::move(ring), halfLife);
}

Samples Beep(float hz, float seconds, float amplitude = 0.4f, Waveform waveform = Waveform::Sine) {
  Samples beep = synth::Tone(hz, seconds, amplitude, waveform);
  synth::ApplyAdsr(beep, 0.005f, 0.03f, 0.7f, 0.04f);
  return beep;
}

Samples Finished(Samples samples, float peak) {
  synth::Normalize(samples, peak);
  return samples;
}

Samples Click() {
  Samples click = Beep(1800.0f, 0.03f, 0.4f, Waveform::Square);
  synth::LowPass(click, 5000.0f);
  synth::MixInto(click, NoiseBurst(0.02f, 2000.0f, 8000.0f, 0.003f, 11));
  return Finished(Decaying(std::move(click), 0.008f), 0.6f);
}

Samples ScanComplete() {
  Samples done;
  MixAt(done, Beep(880.0f, 0.09f), 0.0f);
  MixAt(done, Beep(1320.0f, 0.16f), 0.1f);
  return Finished(std::move(done), 0.6f);
}

// The walk-through gate: a rising electronic sweep ending in a confirming tone.
Samples GateScan() {
  Samples sweep = synth::Glide(300.0f, 1400.0f, 0.9f, 0.4f, Waveform::Saw, 9.0f, 25.0f);
  synth::LowPass(sweep, 2500.0f);
  synth::ApplyAdsr(sweep, 0.05f, 0.1f, 0.8f, 0.15f);
  MixAt(sweep, Beep(1046.5f, 0.3f, 0.35f, Waveform::Triangle), 0.9f);
  return Finished(std::move(sweep), 0.6f);
}

// One heartbeat, "lub-dub".
Samples Heartbeat() {
  Samples beat;
  MixAt(beat, Thump(75.0f, 45.0f, 0.16f, 0.035f), 0.0f);
  MixAt(beat, Thump(65.0f, 40.0f, 0.14f, 0.03f), 0.17f, 0.7f);
  synth::LowPass(beat, 300.0f);
  return Finished(std::move(beat), 0.8f);
}

// The scanners' hum. One second of whole cycles of every part, so it loops without a click.
Samples ScannerHum() {
  Samples hum = synth::Tone(110.0f, 1.0f, 0.4f, Waveform::Saw);
  synth::MixInto(hum, synth::Tone(220.0f, 1.0f, 0.25f));
  synth::MixInto(hum, synth::Tone(1760.0f, 1.0f, 0.04f));
  const Samples tremolo = synth::Tone(4.0f, 1.0f, 0.25f);
  for (size_t i = 0; i < hum.size(); ++i) hum[i] *= 0.75f + tremolo[i];
  // Filtering starts from rest; two passes over the loop let the filter settle on the first.
  Samples twice = hum;
  twice.insert(twice.end(), hum.begin(), hum.end());
  synth::LowPass(twice, 1200.0f);
  hum.assign(twice.begin() + static_cast<std::ptrdiff_t>(hum.size()), twice.end());
  return Finished(std::move(hum), 0.5f);
}

// The attack siren: up and down once every two seconds; each sweep holds whole cycles, so it loops.
Samples Alarm() {
  Samples siren = synth::Chirp(600.0f, 1200.0f, 1.0f, 0.5f);
  const Samples down = synth::Chirp(1200.0f, 600.0f, 1.0f, 0.5f);
  siren.insert(siren.end(), down.begin(), down.end());
  synth::Distort(siren, 3.0f);
  return Finished(std::move(siren), 0.7f);
}

Samples GunshotNear() {
  Samples shot = NoiseBurst(0.6f, 80.0f, 6000.0f, 0.045f, 21, 1.0f);
  synth::MixInto(shot, Thump(140.0f, 50.0f, 0.3f, 0.05f, 1.0f));
  synth::Distort(shot, 2.0f);
  return Finished(std::move(shot), 0.95f);
}

// Far off: the highs are gone and the hills answer.
Samples GunshotFar() {
  Samples shot = NoiseBurst(0.5f, 60.0f, 1200.0f, 0.07f, 22, 1.0f);
  synth::MixInto(shot, Thump(90.0f, 45.0f, 0.3f, 0.08f, 0.6f));
  synth::AddEcho(shot, 0.28f, 0.35f, 2);
  return Finished(std::move(shot), 0.5f);
}

Samples ImpactFlesh() {
  Samples hit = NoiseBurst(0.18f, 100.0f, 700.0f, 0.03f, 31);
  synth::MixInto(hit, Thump(110.0f, 60.0f, 0.15f, 0.03f));
  return Finished(std::move(hit), 0.7f);
}

Samples ImpactMetal() {
  Samples hit = Ring({1250.0f, 2030.0f, 3170.0f, 4420.0f}, 0.5f, 0.08f);
  synth::MixInto(hit, NoiseBurst(0.03f, 2000.0f, 9000.0f, 0.004f, 32));
  return Finished(std::move(hit), 0.7f);
}

Samples ImpactGround() {
  Samples hit = NoiseBurst(0.25f, 150.0f, 1500.0f, 0.035f, 33);
  synth::MixInto(hit, NoiseBurst(0.25f, 2000.0f, 6000.0f, 0.06f, 34, 0.15f));  // grit thrown up
  return Finished(std::move(hit), 0.6f);
}

// A groan: a rough, wavering low voice through a throat-like band, rising and falling.
Samples ZombieGroan(float fromHz, float toHz, float seconds, float wobble, uint32_t seed) {
  Samples groan = synth::Glide(fromHz, toHz, seconds, 0.5f, Waveform::Saw, wobble, 6.0f);
  synth::MixInto(groan, synth::Noise(seconds, 0.12f, seed));
  synth::BandPass(groan, 200.0f, 1100.0f);
  synth::Distort(groan, 2.5f);
  synth::ApplyAdsr(groan, 0.15f, 0.2f, 0.8f, 0.4f);
  return Finished(std::move(groan), 0.6f);
}

// A zombie striking the barrier: a heavy thud on boards.
Samples ZombieBlow() {
  Samples blow = Thump(90.0f, 40.0f, 0.4f, 0.06f, 1.0f);
  synth::MixInto(blow, NoiseBurst(0.3f, 100.0f, 900.0f, 0.04f, 41));
  synth::MixInto(blow, Ring({180.0f, 290.0f}, 0.3f, 0.04f, 0.25f));  // the wood answers
  return Finished(std::move(blow), 0.85f);
}

// A zombie going down: a groan that breaks and falls away, then the body hitting the ground.
Samples ZombieDeath(float fromHz, float toHz, float seconds, uint32_t seed) {
  Samples death = synth::Glide(fromHz, toHz, seconds, 0.55f, Waveform::Saw, 9.0f, 9.0f);
  synth::MixInto(death, synth::Noise(seconds, 0.18f, seed));
  synth::BandPass(death, 150.0f, 1000.0f);
  synth::Distort(death, 3.0f);
  synth::ApplyAdsr(death, 0.05f, 0.15f, 0.7f, 0.5f);
  MixAt(death, Thump(70.0f, 35.0f, 0.35f, 0.06f, 0.9f), seconds);
  MixAt(death, NoiseBurst(0.25f, 80.0f, 700.0f, 0.05f, seed + 1), seconds);
  return Finished(std::move(death), 0.75f);
}

// The horn when the gun comes up in the tower: two blasts of a low, buzzing two-tone klaxon.
Samples AttackWarning() {
  Samples blast = synth::Tone(311.0f, 0.35f, 0.4f, Waveform::Square);
  synth::MixInto(blast, synth::Tone(370.0f, 0.35f, 0.3f, Waveform::Saw));
  synth::LowPass(blast, 2500.0f);
  synth::ApplyEnvelope(blast, 0.01f, 0.05f);
  Samples horn;
  MixAt(horn, blast, 0.0f);
  MixAt(horn, blast, 0.5f);
  return Finished(std::move(horn), 0.7f);
}

// A heavy door: a creak as it swings, the thud as it closes.
Samples Door() {
  Samples door = synth::Glide(170.0f, 130.0f, 0.7f, 0.3f, Waveform::Saw, 13.0f, 12.0f);
  synth::BandPass(door, 300.0f, 2500.0f);
  synth::ApplyAdsr(door, 0.1f, 0.1f, 0.7f, 0.15f);
  MixAt(door, Thump(80.0f, 45.0f, 0.35f, 0.05f), 0.7f);
  MixAt(door, NoiseBurst(0.2f, 100.0f, 1200.0f, 0.03f, 51), 0.7f);
  return Finished(std::move(door), 0.7f);
}

Samples MetalClick(uint32_t seed) {
  Samples click = NoiseBurst(0.05f, 2500.0f, 8000.0f, 0.006f, seed);
  synth::MixInto(click, Ring({2600.0f, 3900.0f}, 0.05f, 0.01f, 0.2f));
  return click;
}

// Magazine out, magazine in, slide forward.
Samples Reload() {
  Samples reload;
  MixAt(reload, MetalClick(61), 0.0f);
  MixAt(reload, NoiseBurst(0.2f, 800.0f, 3000.0f, 0.08f, 62, 0.2f), 0.1f);  // the magazine slides
  MixAt(reload, MetalClick(63), 0.45f, 1.2f);
  MixAt(reload, MetalClick(64), 0.75f);
  MixAt(reload, MetalClick(65), 0.8f, 1.3f);
  return Finished(std::move(reload), 0.7f);
}

Samples EmptyClick() { return Finished(MetalClick(71), 0.6f); }

// A spent casing on concrete: a few small bounces.
Samples CasingDrop() {
  Samples drop;
  MixAt(drop, Ring({3150.0f, 4730.0f, 6120.0f}, 0.15f, 0.03f), 0.0f);
  MixAt(drop, Ring({3150.0f, 4730.0f, 6120.0f}, 0.12f, 0.025f), 0.13f, 0.5f);
  MixAt(drop, Ring({3150.0f, 4730.0f, 6120.0f}, 0.1f, 0.02f), 0.21f, 0.25f);
  return Finished(std::move(drop), 0.5f);
}

// A coin: two bright notes, the second ringing on.
Samples Reward() {
  Samples coin;
  MixAt(coin, Decaying(synth::Tone(987.8f, 0.1f, 0.4f, Waveform::Triangle), 0.05f), 0.0f);
  MixAt(coin, Decaying(synth::Tone(1318.5f, 0.45f, 0.4f, Waveform::Triangle), 0.12f), 0.08f);
  return Finished(std::move(coin), 0.6f);
}

// The wrong-decision buzz: two low squares beating against each other.
Samples WrongDecision() {
  Samples buzz = synth::Tone(110.0f, 0.5f, 0.3f, Waveform::Square);
  synth::MixInto(buzz, synth::Tone(116.0f, 0.5f, 0.3f, Waveform::Square));
  synth::LowPass(buzz, 1500.0f);
  synth::ApplyAdsr(buzz, 0.01f, 0.05f, 0.8f, 0.08f);
  return Finished(std::move(buzz), 0.6f);
}

struct Recipe {
  EffectInfo info;
  Samples (*make)();
};

const Recipe kRecipes[] = {
    {{"Click", false}, Click},
    {{"ScanComplete", false}, ScanComplete},
    {{"GateScan", false}, GateScan},
    {{"Heartbeat", false}, Heartbeat},
    {{"ScannerHum", true}, ScannerHum},
    {{"Alarm", true}, Alarm},
    {{"GunshotNear", false}, GunshotNear},
    {{"GunshotFar", false}, GunshotFar},
    {{"ImpactFlesh", false}, ImpactFlesh},
    {{"ImpactMetal", false}, ImpactMetal},
    {{"ImpactGround", false}, ImpactGround},
    {{"ZombieGroan1", false}, [] { return ZombieGroan(95.0f, 80.0f, 1.4f, 5.0f, 81); }},
    {{"ZombieGroan2", false}, [] { return ZombieGroan(120.0f, 150.0f, 1.1f, 7.0f, 82); }},
    {{"ZombieGroan3", false}, [] { return ZombieGroan(85.0f, 110.0f, 1.7f, 3.5f, 83); }},
    {{"ZombieBlow", false}, ZombieBlow},
    {{"ZombieDeath1", false}, [] { return ZombieDeath(140.0f, 60.0f, 0.9f, 84); }},
    {{"ZombieDeath2", false}, [] { return ZombieDeath(170.0f, 75.0f, 0.7f, 86); }},
    {{"AttackWarning", false}, AttackWarning},
    {{"Door", false}, Door},
    {{"Reload", false}, Reload},
    {{"EmptyClick", false}, EmptyClick},
    {{"CasingDrop", false}, CasingDrop},
    {{"Reward", false}, Reward},
    {{"WrongDecision", false}, WrongDecision},
};

const std::vector<EffectInfo>& Infos() {
  static const std::vector<EffectInfo> infos = [] {
    std::vector<EffectInfo> list;
    for (const Recipe& recipe : kRecipes) list.push_back(recipe.info);
    return list;
  }();
  return infos;
}

}  // namespace

std::span<const EffectInfo> EffectList() { return Infos(); }

const SoundEffects& SoundEffects::Shared() {
  static const SoundEffects effects = Make();
  return effects;
}

SoundEffects SoundEffects::Make() {
  SoundEffects effects;
  for (const Recipe& recipe : kRecipes) {
    effects.clips_[recipe.info.name] = engine::AudioClip::Create(std::string(recipe.info.name), recipe.make(), kRate);
  }
  return effects;
}

engine::AudioClipPtr SoundEffects::Find(std::string_view name) const {
  const auto found = clips_.find(name);
  if (found != clips_.end()) return found->second;
  engine::Log::Warning("Sound effect \"{}\" does not exist", name);
  return nullptr;
}

}  // namespace content::sound
