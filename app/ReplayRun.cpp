/*
 * Ties recording and playback to the engine's frames. The recorder takes each frame's new input
 * through the input system's hook and captures the game state when a new whole second is reached;
 * the player uses the same hook to put recorded input in place of the device's and compares states
 * at the same points. RunReplay asks the player for each frame's time before stepping, so input
 * and time both come from the recording. Entries are matched by frame number, and the player's
 * positions in the recording only move forward.
 */
#include "app/ReplayRun.h"

#include <fmt/format.h>

#include <cmath>

#include "app/ReplayState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace app {

int64_t WholeSeconds(double time) { return static_cast<int64_t>(std::floor(time + 1e-7)); }

// The frame time is narrowed to float because the hook compares it exactly with the engine's float
// delta. The hook captures this object, so the recorder must live as long as the hook can be
// called.
ReplayRecorder::ReplayRecorder(engine::Engine& engine, std::unique_ptr<RecordingWriter> writer, double frameTime)
    : engine_(engine), writer_(std::move(writer)), frameTime_(static_cast<float>(frameTime)) {
  frame_.events.reserve(64);
  engine.GetOrAddSystem<engine::InputSystem>().SetFrameEventsHook(
      [this](uint64_t frame, std::vector<engine::InputEvent>& pending, size_t firstNew) {
        if (finished_) return;
        frame_.frame = frame;
        const float delta = engine_.time().unscaledDeltaTime();
        frame_.frameTime = delta != frameTime_ ? std::optional<float>(delta) : std::nullopt;
        // Only events from firstNew on are recorded; the ones before it in the list are left out.
        // Assigning into the same frame_ reuses its memory.
        frame_.events.assign(pending.begin() + static_cast<std::ptrdiff_t>(firstNew), pending.end());
        if (frame_.frameTime || !frame_.events.empty()) writer_->WriteFrame(frame_);
      });
}

void ReplayRecorder::OnFrameEnd() {
  if (finished_) return;
  const int64_t seconds = WholeSeconds(engine_.time().time());
  // At most one state is written per frame: a step from 1.9 to 4.1 writes second 4 and skips 2 and
  // 3. The player passes over seconds in the same way, so the entries still pair up.
  if (seconds <= secondsWritten_) return;
  secondsWritten_ = seconds;
  GameStateSnapshot state = CaptureGameState(engine_);
  writer_->WriteSecond({seconds, engine_.time().frameCount(), state.hash, std::move(state.text)});
}

void ReplayRecorder::Finish() {
  if (finished_) return;
  // From here on the hook and OnFrameEnd do nothing, so the end stays the last line, and a second
  // call writes no second end.
  finished_ = true;
  writer_->WriteEnd(engine_.time().frameCount());
}

ReplayPlayer::ReplayPlayer(engine::Engine& engine, Recording recording, bool verify)
    : engine_(engine), recording_(std::move(recording)), verify_(verify) {
  auto& input = engine.GetOrAddSystem<engine::InputSystem>();
  input.SetScreenSize(recording_.options.screenWidth, recording_.options.screenHeight);
  input.SetFrameEventsHook([this](uint64_t frame, std::vector<engine::InputEvent>& pending, size_t firstNew) {
    FeedFrame(frame, pending, firstNew);
  });
  if (!recording_.endFrame) {
    engine::Log::Warning("The recording has no end (the run did not stop cleanly); it plays to its last second");
  }
}

void ReplayPlayer::FeedFrame(uint64_t frame, std::vector<engine::InputEvent>& pending, size_t firstNew) {
  // The device's own events (a person at the window) have no part in a replay.
  pending.resize(firstNew);
  while (nextFrame_ < recording_.frames.size() && recording_.frames[nextFrame_].frame < frame) ++nextFrame_;
  // A frame missing from the recording had no input and gets none. A matched entry stays at the
  // cursor until the loop above passes it on a later frame.
  if (nextFrame_ == recording_.frames.size() || recording_.frames[nextFrame_].frame != frame) return;
  const std::vector<engine::InputEvent>& events = recording_.frames[nextFrame_].events;
  pending.insert(pending.end(), events.begin(), events.end());
}

float ReplayPlayer::NextFrameTime() const {
  const uint64_t next = engine_.time().frameCount() + 1;
  // Searches with a copy of the cursor; only FeedFrame moves the real one, when the frame's input
  // is due.
  size_t index = nextFrame_;
  while (index < recording_.frames.size() && recording_.frames[index].frame < next) ++index;
  if (index < recording_.frames.size() && recording_.frames[index].frame == next &&
      recording_.frames[index].frameTime) {
    return *recording_.frames[index].frameTime;
  }
  return static_cast<float>(recording_.options.frameTime);
}

// Without a recorded end, the frame of the last recorded second closes the run; with no seconds
// either, there is nothing to play and it is finished at once.
bool ReplayPlayer::finished() const {
  if (status_ != 0) return true;
  const uint64_t frame = engine_.time().frameCount();
  if (recording_.endFrame) return frame >= *recording_.endFrame;
  return recording_.seconds.empty() || frame >= recording_.seconds.back().frame;
}

void ReplayPlayer::OnFrameEnd() {
  const int64_t seconds = WholeSeconds(engine_.time().time());
  if (seconds <= secondsSeen_) return;
  secondsSeen_ = seconds;
  CompareSecond(seconds);
}

// Pairs seconds by position, not by number, so a replay that reaches second 2 when second 1 is
// next in the recording counts as different. After the first difference nothing more is compared,
// and secondsCompared_ holds only the equal ones.
void ReplayPlayer::CompareSecond(int64_t second) {
  if (differed_ || nextSecond_ >= recording_.seconds.size()) return;
  const RecordedSecond& recorded = recording_.seconds[nextSecond_++];
  const GameStateSnapshot replayed = CaptureGameState(engine_);
  const uint64_t frame = engine_.time().frameCount();
  if (recorded.second == second && recorded.frame == frame && recorded.hash == replayed.hash) {
    ++secondsCompared_;
    return;
  }
  differed_ = true;
  if (!verify_) {
    engine::Log::Warning("Replay: the run differs from the recording from second {} (frame {}) on", second, frame);
    return;
  }
  // A status other than 0 makes finished() true, which ends RunReplay's loop before another frame
  // is stepped.
  status_ = 1;
  fmt::print(
      "Replay differs at second {} (frame {}): recorded hash {:016x} at second {} (frame {}), replayed hash "
      "{:016x}\n--- recorded state ---\n{}--- replayed state ---\n{}",
      second, frame, recorded.hash, recorded.second, recorded.frame, replayed.hash, recorded.state, replayed.text);
  std::fflush(stdout);
}

int RunReplay(ReplayPlayer& player, engine::Engine& engine, bool (*stopRequested)()) {
  while (!stopRequested() && !engine.application().quitRequested() && !player.finished()) {
    engine.Frame(player.NextFrameTime());
  }
  // This is also printed after an early stop; the compared count then falls short of the recorded
  // one.
  if (!player.differed()) {
    fmt::print("Replay: {} frames, {} of {} recorded seconds compared, every hash equal\n", engine.time().frameCount(),
               player.secondsCompared(), player.secondsRecorded());
    std::fflush(stdout);
  }
  return player.status();
}

}  // namespace app
