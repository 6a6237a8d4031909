/*
 * Writes the state of a running game as lines of text and hashes that text, so two runs can be
 * compared by one number. CaptureGameState puts down the clock and the money first, then the
 * survivors and the zombies, and hashes the finished string last. The helpers append to that one
 * string, so the order of the calls, and the order in which the world hands back its objects, are
 * part of the hash.
 */
#include "app/ReplayState.h"

#include <fmt/format.h>

#include <iterator>
#include <vector>

#include "engine/core/Engine.h"
#include "game/defence/ZombieAgent.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/RankManager.h"
#include "game/survivors/NPCSymptomSystem.h"

namespace app {
namespace {

void AppendPlace(std::string& text, const engine::Vector3& place) {
  // Movement too small to change the second decimal leaves the hash alone: 1.231 and 1.234 both
  // read 1.23, while 1.236 reads 1.24.
  fmt::format_to(std::back_inserter(text), " at ({:.2f}, {:.2f}, {:.2f})", place.x, place.y, place.z);
}

void AppendSurvivors(std::string& text, engine::Engine& engine) {
  std::vector<game::NPCSymptomSystem*> survivors;
  engine.world().FindObjectsOfType(survivors, true);
  for (const game::NPCSymptomSystem* survivor : survivors) {
    const engine::GameObject& object = survivor->gameObject();
    fmt::format_to(std::back_inserter(text), "survivor {} {}", object.name(),
                   object.activeInHierarchy() ? "shown" : "hidden");
    AppendPlace(text, object.transform().position());
    fmt::format_to(std::back_inserter(text), " {} {:.2f} C {} bpm\n",
                   game::InfectionStateName(survivor->GetInfectionState()), survivor->GetBodyTemperature(),
                   survivor->GetHeartRate());
  }
}

void AppendZombies(std::string& text, engine::Engine& engine) {
  std::vector<game::ZombieAgent*> zombies;
  engine.world().FindObjectsOfType(zombies, true);
  for (const game::ZombieAgent* zombie : zombies) {
    const engine::GameObject& object = zombie->gameObject();
    // The dead mark brings its own leading space, so a living zombie's line has no gap before its
    // place.
    fmt::format_to(std::back_inserter(text), "zombie {} {} health {}{}", object.name(),
                   object.activeInHierarchy() ? "shown" : "hidden", zombie->currentHealth,
                   zombie->isDead ? " dead" : "");
    AppendPlace(text, object.transform().position());
    text += '\n';
  }
}

}  // namespace

uint64_t HashText(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    // Without the cast, a byte above 127 would be sign-extended where char is signed and change
    // the hash's upper bits too.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

GameStateSnapshot CaptureGameState(engine::Engine& engine) {
  GameStateSnapshot snapshot;
  std::string& text = snapshot.text;
  fmt::format_to(std::back_inserter(text), "frame {} time {:.4f}\n", engine.time().frameCount(), engine.time().time());
  const engine::SettingsStore& stored = engine.settings();
  fmt::format_to(std::back_inserter(text), "money {} xp {} rank {}\n",
                 stored.GetInt(game::EconomyManager::kTotalIncomeKey), stored.GetInt(game::RankManager::kXPKey),
                 stored.GetInt(game::RankManager::kRankIndexKey));
  // With no economy manager the line is left out, which hashes differently from a manager holding
  // zeros.
  if (const auto* economy = engine.world().FindObjectOfType<game::EconomyManager>(true)) {
    fmt::format_to(std::back_inserter(text), "wave money {} net {}\n", economy->totalIncome, economy->netIncome);
  }
  AppendSurvivors(text, engine);
  AppendZombies(text, engine);
  snapshot.hash = HashText(text);
  return snapshot;
}

}  // namespace app
