#pragma once
// A sound: mono PCM samples made in code, their sample rate and their length in seconds.
//
// Clips are shared, immutable once made: sources and voices hold them by AudioClipPtr, so a clip stays
// alive while anything still plays it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // Samples in [-1, 1] (louder values are clipped when played). A sample rate of 0 or less is bad
  // content: it is logged and the clip is nullptr, which every source treats as "no clip".
  static AudioClipPtr Create(std::string name, std::vector<float> samples, int sampleRate);
  // 16-bit samples, full scale at ±32767.
  static AudioClipPtr Create16(std::string name, std::span<const int16_t> samples, int sampleRate);

  const std::string& name() const { return name_; }
  std::span<const float> samples() const { return samples_; }
  size_t sampleCount() const { return samples_.size(); }
  int frequency() const { return sampleRate_; }  // samples per second
  float length() const { return length_; }       // seconds
  // Process-wide, never reused: lets a backend key what it made for this clip.
  uint64_t id() const { return id_; }

  AudioClip(std::string name, std::vector<float> samples, int sampleRate);  // use Create

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  float length_;
  uint64_t id_;
};

}  // namespace engine
