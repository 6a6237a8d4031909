#pragma once
// What renders the voices the audio clock keeps. The clock (VoicePool) is the truth for what plays
// and where in each clip it is; a backend only makes that heard, once per frame, so the game
// behaves the same whether a device plays or not.

#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;

// One sounding voice as the clock has it at the end of the frame.
struct VoiceState {
  const AudioClip* clip = nullptr;
  uint32_t serial = 0;  // changes whenever the voice (re)starts, so the backend restarts it too
  double offset = 0.0;  // seconds into the clip
  float gain = 1.0f;    // 0 to 1
  float pitch = 1.0f;   // playback rate, more than 0 while not held
  bool loop = false;
  bool held = false;            // paused by its source, by the listener pause or by a pitch of 0
  Vector3 worldPosition{0.0f};  // world position the voice is heard from (at the listener for 2D sounds)
  float minDistance = 1.0f;     // metres within which the voice is heard at full gain
  float maxDistance = 500.0f;   // metres beyond which it gets no quieter
};

struct ListenerState {
  Vector3 position{0.0f};
  Vector3 forward = kForward;
  Vector3 up = kUp;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Once per frame, after the frame's destroys: the frame of `frameSeconds` (unscaled) that has just
  // gone by with the voices as they were last synced, then the listener, then every voice slot in
  // index order (nullptr for a free slot).
  virtual void BeginSync(float frameSeconds, const ListenerState& listener) = 0;
  virtual void SyncVoice(int index, const VoiceState* state) = 0;
  // While the application is paused (the window minimised) the device falls silent; no sync comes
  // until it is resumed.
  virtual void SetSuspended(bool suspended) { (void)suspended; }
};

// No device: nothing is heard; the clock keeps time all the same. It keeps the last synced state of
// every voice slot, so a headless run can see what a device would play (gain, offset, position).
class NullAudioBackend final : public AudioBackend {
 public:
  static constexpr int kSlotCount = 64;  // the voice pool's size

  const char* name() const override { return "null"; }
  void BeginSync(float, const ListenerState&) override {}
  void SyncVoice(int index, const VoiceState* state) override {
    if (index < 0 || index >= kSlotCount) return;
    busy_[index] = state != nullptr;
    if (state != nullptr) slots_[index] = *state;
  }
  // The voice in slot `index` as last synced, or nullptr when the slot was free.
  const VoiceState* voice(int index) const {
    return index >= 0 && index < kSlotCount && busy_[index] ? &slots_[index] : nullptr;
  }

 private:
  std::array<VoiceState, kSlotCount> slots_{};
  std::array<bool, kSlotCount> busy_{};
};

}  // namespace engine
