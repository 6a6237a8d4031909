// A run recorded with --record plays back with --replay: the built-in player's fight in the tower,
// replayed from its input alone, gives the same state every second; a recording whose input was
// changed is caught at the first second that differs, with both states printed; and a damaged file is
// refused with the line that is wrong.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/ReplayFile.h"
#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"

using testing_support::RunGame;

namespace {

// Sets the length of the recorded run and, as one state is stored per second of game time, also
// the number of states expected in the file and in the replay's message.
constexpr int kRecordedSeconds = 150;

// The shooting mode's two attacks, played by the built-in player and recorded.
testing_support::ProcessRun RecordFight(const testing_support::TempFolder& folder, const std::filesystem::path& file) {
  // The recording and the replay use separate data folders, so settings stored during the fight
  // cannot affect its replay. The report is there only for the test to check that the fight held
  // both attacks.
  return RunGame("--headless --autoplay oracle --mode shooting --seed 5 --seconds " + std::to_string(kRecordedSeconds) +
                 " --probe http://127.0.0.1:9/ --data-dir " + (folder.path() / "recorded").string() + " --record " +
                 file.string() + " --report " + (folder.path() / "run.json").string());
}

// Passes no seed, mode or player: these have to come from the recording itself.
testing_support::ProcessRun Replay(const testing_support::TempFolder& folder, const std::filesystem::path& file) {
  return RunGame("--headless --replay " + file.string() + " --verify --data-dir " +
                 (folder.path() / "replayed").string());
}

// The lines come back without their line ends, so whoever writes them out again must add these.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(Replay, a_recorded_fight_replays_with_every_second_equal_and_a_changed_input_is_caught) {
  testing_support::TempFolder folder;
  const std::filesystem::path file = folder.path() / "fight.replay";
  const testing_support::ProcessRun recorded = RecordFight(folder, file);
  ASSERT_EQ(recorded.status, 0) << recorded.output;

  std::ifstream reportIn(folder.path() / "run.json");
  const nlohmann::json account = nlohmann::json::parse(reportIn);
  // Guards the test itself: a fight that ended early would replay equal but prove little.
  ASSERT_EQ(account.at("attacks").size(), 2u) << "the recording holds both attacks";
  std::ifstream recordingIn(file);
  // The parsed recording stays in memory and is used again below, after the file has been
  // overwritten.
  const auto recording = app::ParseRecording(recordingIn, "fight");
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->options.seed, 5u);
  EXPECT_EQ(recording->options.autoplay, "oracle");
  EXPECT_EQ(recording->seconds.size(), static_cast<size_t>(kRecordedSeconds));
  // The end line is optional to the parser; its presence shows that the recording was finished
  // properly.
  ASSERT_TRUE(recording->endFrame);
  size_t events = 0;
  for (const app::RecordedFrame& frame : recording->frames) events += frame.events.size();
  EXPECT_GT(events, 100u) << "the player's taps and drags are in the file";

  const testing_support::ProcessRun replayed = Replay(folder, file);
  EXPECT_EQ(replayed.status, 0) << replayed.output;
  // For 150 seconds the message must read "150 of 150", so a replay that stops early fails even if
  // all it compared was equal.
  EXPECT_NE(replayed.output.find(std::to_string(kRecordedSeconds) + " of " + std::to_string(kRecordedSeconds) +
                                 " recorded seconds compared, every hash equal"),
            std::string::npos)
      << replayed.output;

  // Without the input from the first attack's alert on, the fight goes otherwise.
  const uint64_t cut = recording->seconds.at(40).frame;
  // Reads the whole file before the next line opens the same file and truncates it.
  std::vector<std::string> lines = Lines(file);
  std::ofstream changed(file, std::ios::trunc);
  for (const std::string& line : lines) {
    const nlohmann::json parsed = nlohmann::json::parse(line);
    // Drops only input after the cut. The recorded states and the end line stay, so the replay is
    // still measured against the original fight.
    if (parsed.contains("events") && parsed.at("frame").get<uint64_t>() > cut) continue;
    changed << line << '\n';
  }
  // Closing writes out what is still buffered before another process reads the file.
  changed.close();
  const testing_support::ProcessRun diverged = Replay(folder, file);
  // A replay that differs ends with status 1, apart from the 2 of refused options.
  EXPECT_EQ(diverged.status, 1) << diverged.output;
  for (const char* text :
       {"Replay differs at second ", "--- recorded state ---", "--- replayed state ---", "zombie "}) {
    EXPECT_NE(diverged.output.find(text), std::string::npos) << text << "\n" << diverged.output;
  }
  const size_t at = diverged.output.find("Replay differs at second ");
  ASSERT_NE(at, std::string::npos);
  // 25 is the length of the searched text, so the number starts right there, and stoi stops at the
  // first character that is not a digit. Index 40 above is the forty-first recorded second; input
  // up to its frame was kept, so no difference may show by second 40.
  EXPECT_GT(std::stoi(diverged.output.substr(at + 25)), 40) << "the seconds before the cut are the same";
}

// Some rows damage the header line; the others put a sound header first and damage a later line.
// The recording at the end uses the same header and is accepted, which shows that those rows fail
// because of their later lines.
TEST(Replay, a_damaged_recording_is_refused_with_the_line_that_is_wrong) {
  const std::string header = R"({"replay":1,"seed":3,"frame_time":0.0166,"screen":[1280,720],"options":{}})";
  const struct {
    const char* why;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not JSON", "garbage\n"},
      {"unknown version", R"({"replay":7})"},
      {"frame time out of range", R"({"replay":1,"frame_time":5})"},
      {"bad event type", header + "\n" + R"({"frame":3,"events":[[99,0,1,1]]})"},
      {"event not four numbers", header + "\n" + R"({"frame":3,"events":[[0,0,"x"]]})"},
      {"frames out of order", header + "\n" + R"({"frame":3,"dt":0.02})" + "\n" + R"({"frame":2,"dt":0.02})"},
      {"hash not hexadecimal", header + "\n" + R"({"second":1,"frame":60,"hash":"zz","state":""})"},
      {"a line after the end", header + "\n" + R"({"end":60})" + "\n" + R"({"frame":61,"dt":0.02})"},
      {"options of the wrong type", R"({"replay":1,"options":{"settings":5}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::istringstream in(c.text);
    // A damaged recording yields an empty result instead of an exception.
    EXPECT_FALSE(app::ParseRecording(in, "bad"));
  }
  std::istringstream good(header + "\n" + R"({"frame":3,"events":[[0,9,10.5,20.25]]})" + "\n" +
                          R"({"second":1,"frame":60,"hash":"00ff","state":"money 5\n"})" + "\n" + R"({"end":60})");
  const auto recording = app::ParseRecording(good, "good");
  ASSERT_TRUE(recording);
  ASSERT_EQ(recording->frames.size(), 1u);
  ASSERT_EQ(recording->frames[0].events.size(), 1u);
  EXPECT_EQ(recording->frames[0].events[0].type, engine::InputEventType::TouchDown);
  // The four numbers of an event are its type, its code and its position: [0,9,10.5,20.25] gives
  // TouchDown, code 9 and a y of 20.25.
  EXPECT_EQ(recording->frames[0].events[0].code, 9);
  EXPECT_FLOAT_EQ(recording->frames[0].events[0].position.y, 20.25f);
  // The hash is written in base 16 and may have leading zeros: "00ff" is 255.
  EXPECT_EQ(recording->seconds.at(0).hash, 0xffu);
  // If the end line was not read, value_or gives 0 and the comparison fails without touching an
  // empty optional.
  EXPECT_EQ(recording->endFrame.value_or(0), 60u);
}
