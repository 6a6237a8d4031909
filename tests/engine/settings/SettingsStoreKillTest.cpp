// A run killed at any moment leaves the store whole, holding one of the states it saved: never half
// of a save, never an older state than the last save that returned.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/settings/SettingsStore.h"
#include "tests/engine/settings/StoreTestFiles.h"
#include "tests/support/Harness.h"

using engine::SettingsStore;
using namespace testing_support;

namespace {

// Saves the states 1, 2, 3... (money, XP and rank that belong together) as fast as it can, and reports
// each number once its save has returned.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int report) {
  SettingsStore store(file);
  for (int state = store.GetInt("TotalIncome") + 1;; ++state) {
    store.SetInt("TotalIncome", state);
    store.SetInt("XP", state * 10);
    store.SetInt("RankIndex", state % 7);
    store.SetString("Scanning", std::to_string(state));
    if (!store.Save()) ::_exit(3);
    if (::write(report, &state, sizeof state) != sizeof state) ::_exit(4);
  }
}

}  // namespace

TEST(SettingsStoreKill, a_killed_run_leaves_the_last_whole_save_on_disk) {
  Harness harness;
  TempFolder folder;
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
  constexpr int kKills = 25;
  int lastSeen = 0;  // the state found after the previous kill
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveForever(StoreIn(folder), pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saving run ended by itself with " << WEXITSTATUS(status);
    // The newest state whose save returned before the kill.
    int acknowledged = 0;
    for (int state = 0; ::read(pipeEnds[0], &state, sizeof state) == sizeof state;) acknowledged = state;
    ::close(pipeEnds[0]);

    SettingsStore store(StoreIn(folder));
    ASSERT_EQ(store.state(), engine::SettingsStoreState::OnDisk);
    ASSERT_TRUE(store.setAsidePath().empty());
    const int state = store.GetInt("TotalIncome");
    const int atLeast = acknowledged > 0 ? acknowledged : lastSeen;
    EXPECT_GE(state, atLeast);
    EXPECT_LE(state, atLeast + 1);  // the one being saved when the kill came, whole or not at all
    lastSeen = state;
    EXPECT_EQ(store.GetInt("XP"), state * 10);
    EXPECT_EQ(store.GetInt("RankIndex"), state % 7);
    if (state > 0) {
      EXPECT_EQ(store.GetString("Scanning"), std::to_string(state));
    }
  }
}
