/*
 * Loads the stored XP and rank once, adds awards to them, saves the result and then brings the
 * displays into line. An award takes one of two routes: a higher rank opens the level-up panel and
 * sets the top bar and pause menu at once, while anything else opens the XP panel and starts a
 * sequence that moves both bars. currentXP, previousXP and currentRankIndex are shared by all the
 * display methods, so they must be up to date before one is called. The rank table has to be
 * present and filled before any progress is worked out.
 */
#include "game/economy/RankManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/RankDatabase.h"
#include "game/frontend/ShowObject.h"

namespace game {

void RankManager::Start() {
  if (HasRanks()) EnsureLoaded();
}

// Also from the first award: one that comes before this component has started (its object still
// switched off) must add to the stored total, not replace it.
void RankManager::EnsureLoaded() {
  if (loaded_) return;
  // Set before the work below, so the load happens once and a later call cannot overwrite earned
  // XP with the stored total.
  loaded_ = true;
  rankDatabase->CheckRising("RankManager");
  LoadStoredProgress();
  UpdateXPUIInstant();
  UpdateTopBarUIInstant();
  UpdatePauseUIInstant();
  // Last, so both panels start closed; an award that triggered the load opens its own panel
  // afterwards.
  HideRankUI();
}

bool RankManager::HasRanks() const {
  if (rankDatabase && !rankDatabase->ranks.empty()) return true;
  engine::Log::Error("[RankManager] '{}' has no rank table", gameObject().name());
  return false;
}

int RankManager::LastRankIndex() const { return rankDatabase->lastIndex(); }

// Copes with an unset table because outside callers can reach it without passing HasRanks;
// ProgressOf has no such check and relies on it having passed.
int RankManager::GetRankIndex(int xp) const { return rankDatabase ? rankDatabase->RankFor(xp) : 0; }

float RankManager::ProgressOf(int xp) const { return rankDatabase->ProgressWithin(xp, currentRankIndex); }

void RankManager::LoadStoredProgress() {
  currentXP = engine::Settings::GetInt(kXPKey, 0);
  // Equal totals mean there is no award yet for the bar to animate.
  previousXP = currentXP;
  const int stored = engine::Settings::GetInt(kRankIndexKey, 0);
  // The rank comes from its own key and is not worked out again from the XP. It is clamped because
  // it indexes the table directly, for instance when the table has become shorter than the stored
  // index.
  currentRankIndex = std::clamp(stored, 0, LastRankIndex());
  if (currentRankIndex != stored) {
    engine::Log::Warning("[RankManager] Stored RankIndex {} is outside the rank table (0 to {}); using rank {}", stored,
                         LastRankIndex(), currentRankIndex);
  }
}

// Saved at once, so a process killed after the rank screen still keeps what was earned.
void RankManager::StoreProgress(bool rankChanged) {
  if (rankChanged) engine::Settings::SetInt(kRankIndexKey, currentRankIndex);
  engine::Settings::SetInt(kXPKey, currentXP);
  engine::Settings::Save();
}

void RankManager::ShowRankMenu(int xpToAdd) {
  if (!HasRanks()) return;
  EnsureLoaded();
  // Whatever comes next writes the bars itself; an older animation must not write over it.
  StopSequence(barFill_);
  if (xpToAdd < 0) {
    engine::Log::Warning("[RankManager] An award of {} XP counts as 0: XP never goes down", xpToAdd);
    xpToAdd = 0;
  }
  // At the last rank nothing is added or saved; the XP panel still opens, with its bar full.
  if (currentRankIndex < LastRankIndex()) {
    previousXP = currentXP;
    currentXP += xpToAdd;
    const int reached = GetRankIndex(currentXP);
    // With limits 100 and 250, 80 XP plus 30 makes 110 and reaches rank 1, while 80 plus 10 stays
    // in rank 0. A large award can pass several ranks in one step, and a rank is never lowered.
    if (reached > currentRankIndex) {
      currentRankIndex = reached;
      StoreProgress(true);
      ShowLevelUpUI();
      UpdateTopBarUIInstant();
      UpdatePauseUIInstant();
      return;
    }
    StoreProgress(false);
  }
  ShowXPUI();
}

void RankManager::HideRankUI() {
  Show(levelUpUI, false);
  Show(xpUI, false);
}

void RankManager::ShowLevelUpUI() {
  Show(levelUpUI, true);
  Show(xpUI, false);
  SetActiveRankUI(levelUpRankUIs, currentRankIndex, "levelUpRankUIs");
  SetRankName(levelUpRankNameText);
}

void RankManager::ShowXPUI() {
  Show(levelUpUI, false);
  Show(xpUI, true);
  SetActiveRankUI(xpRankUIs, currentRankIndex, "xpRankUIs");
  SetRankName(xpRankNameText);
  // Both ends are measured in the current rank, which this award did not change: from 80 to 90 XP
  // with a limit of 100, the bar moves from 0.8 to 0.9.
  const float from = ProgressOf(previousXP);
  const float to = ProgressOf(currentXP);
  StopSequence(barFill_);
  barFill_ = StartSequence(SmoothFillXPBar(from, to));
}

void RankManager::UpdateXPUIInstant() {
  Show(levelUpUI, false);
  SetActiveRankUI(xpRankUIs, currentRankIndex, "xpRankUIs");
  SetRankName(xpRankNameText);
  SetBars(ProgressOf(currentXP));
}

void RankManager::UpdateTopBarUIInstant() {
  SetActiveRankUI(topBarRankIcons, currentRankIndex, "topBarRankIcons");
  SetRankName(topBarRankNameText);
  if (topBarFillBar) topBarFillBar->SetFillAmount(ProgressOf(currentXP));
}

void RankManager::UpdatePauseUIInstant() {
  SetActiveRankUI(PauseRankIcons, currentRankIndex, "PauseRankIcons");
  SetRankName(PasueRankNameText);
}

void RankManager::SetActiveRankUI(const std::vector<engine::GameObject*>& badges, int activeIndex, const char* which) {
  for (size_t i = 0; i < badges.size(); ++i) Show(badges[i], static_cast<int>(i) == activeIndex);
  // A list that is too short leaves all its badges hidden, hence the warning; an empty list counts
  // as a display not in use and stays silent.
  if (!badges.empty() && activeIndex >= static_cast<int>(badges.size())) {
    engine::Log::Warning("[RankManager] {} has no badge for rank {}", which, activeIndex);
  }
}

void RankManager::SetRankName(engine::ui::Text* label) {
  if (label) label->SetText(rankDatabase->ranks[static_cast<size_t>(currentRankIndex)].rankName);
}

void RankManager::SetBars(float progress) {
  if (xpFillBar) xpFillBar->SetFillAmount(progress);
  if (topBarFillBar) topBarFillBar->SetFillAmount(progress);
}

engine::Sequence RankManager::SmoothFillXPBar(float from, float to) {
  float elapsed = 0.0f;
  while (elapsed < kBarFillSeconds) {
    elapsed += engine::Time::deltaTime();
    // Clamped so that a long last frame cannot push the bars past their target. Halfway from 0.8
    // to 0.9 they stand at 0.85.
    SetBars(from + (to - from) * std::clamp(elapsed / kBarFillSeconds, 0.0f, 1.0f));
    co_await engine::NextFrame();
  }
  SetBars(to);
}

}  // namespace game
