/*
 * Writes sounds to a temporary folder and reads them back, then feeds the reader damaged files
 * made from a good one. Failure is reported by an empty result and a reason in the caller's error
 * string.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/WavFile.h"
#include "tests/support/Harness.h"

TEST(WavFile, samples_written_read_back_within_16_bit_steps) {
  testing_support::TempFolder folder;
  const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, 0.001f};
  std::string error;
  ASSERT_TRUE(engine::wav::Write(folder.path() / "a.wav", samples, 44100, error)) << error;
  const std::optional<engine::wav::Sound> read = engine::wav::Read(folder.path() / "a.wav", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->sampleRate, 44100);
  ASSERT_EQ(read->samples.size(), samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // The 2.0 comes back as 1.0, since writing limits samples to full scale. The tolerance is one
    // 16-bit step.
    EXPECT_NEAR(read->samples[i], std::clamp(samples[i], -1.0f, 1.0f), 1.0f / 32767.0f) << i;
  }
}

TEST(WavFile, missing_truncated_and_foreign_files_are_refused_with_a_reason) {
  testing_support::TempFolder folder;
  std::string error;
  EXPECT_FALSE(engine::wav::Read(folder.path() / "none.wav", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);

  ASSERT_TRUE(engine::wav::Write(folder.path() / "whole.wav", std::vector<float>(100, 0.25f), 8000, error));
  std::ifstream whole(folder.path() / "whole.wav", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
  // A hundred 16-bit samples need 200 bytes, so a file cut at 60 lacks most of its sound, and one
  // cut at 20 ends inside the header.
  const struct {
    const char* name;
    std::string bytes;
  } bad[] = {{"cut.wav", bytes.substr(0, 60)}, {"text.wav", "not a sound at all"}, {"head.wav", bytes.substr(0, 20)}};
  for (const auto& file : bad) {
    SCOPED_TRACE(file.name);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // read.
    std::ofstream(folder.path() / file.name, std::ios::binary) << file.bytes;
    // Otherwise the reason left by the previous file would satisfy the check below.
    error.clear();
    EXPECT_FALSE(engine::wav::Read(folder.path() / file.name, error));
    EXPECT_FALSE(error.empty());
  }
}
