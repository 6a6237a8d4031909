#pragma once
// The player's experience total and rank: keeps both in the stored settings, turns an XP award into a
// rank-up or a progress step, and drives the rank's four displays (the level-up panel, the XP panel
// with its animated bar, the top bar and the pause menu).

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct RankDatabase;

class RankManager : public engine::Component {
 public:
  static constexpr const char* kXPKey = "XP";
  static constexpr const char* kRankIndexKey = "RankIndex";
  static constexpr float kBarFillSeconds = 1.0f;

  const RankDatabase* rankDatabase = nullptr;
  engine::GameObject* levelUpUI = nullptr;
  std::vector<engine::GameObject*> levelUpRankUIs;  // one badge per rank index
  engine::ui::Text* levelUpRankNameText = nullptr;
  engine::GameObject* xpUI = nullptr;
  std::vector<engine::GameObject*> xpRankUIs;
  engine::ui::Image* xpFillBar = nullptr;
  engine::ui::Text* xpRankNameText = nullptr;
  std::vector<engine::GameObject*> topBarRankIcons;
  engine::ui::Text* topBarRankNameText = nullptr;
  engine::ui::Image* topBarFillBar = nullptr;
  std::vector<engine::GameObject*> PauseRankIcons;
  engine::ui::Text* PasueRankNameText = nullptr;
  int currentXP = 0;
  int currentRankIndex = 0;
  int previousXP = 0;  // total before the latest award

  void Start() override;

  // Awards XP and shows the level-up panel (a rank gained) or the XP panel with its bar moving.
  void ShowRankMenu(int xpToAdd);
  void HideRankUI();

  int GetRankIndex(int xp) const;
  bool IsBarAnimating() const { return barFill_.IsRunning(); }

 private:
  bool HasRanks() const;
  int LastRankIndex() const;
  float ProgressOf(int xp) const;
  void EnsureLoaded();
  void LoadStoredProgress();
  void StoreProgress(bool rankChanged);

  void ShowLevelUpUI();
  void ShowXPUI();
  void UpdateXPUIInstant();
  void UpdateTopBarUIInstant();
  void UpdatePauseUIInstant();
  void SetActiveRankUI(const std::vector<engine::GameObject*>& badges, int activeIndex, const char* which);
  void SetRankName(engine::ui::Text* label);
  void SetBars(float progress);
  engine::Sequence SmoothFillXPBar(float from, float to);

  engine::SequenceHandle barFill_;
  bool loaded_ = false;
};

}  // namespace game
