#pragma once
// The local ad provider: the ad service the game talks to, with the five formats (interstitial,
// rewarded, app open, banner, medium rectangle). Loads come back after the configured latency and
// fill or fail as the run asks (`AdProviderConfig`); full-screen advertisements are drawn over the
// game with a countdown and a close control, and hold game time and audio while they are up; a
// rewarded advertisement pays only once it has run to its end. Views show their creative once loaded.
//
// Everything runs on the main thread. Every event is delivered at the start of a later frame than
// the call or the tap that caused it, as a real service's callbacks would be; one subscriber per
// format (the game's ad component) sets the callbacks in `events()`.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdCreative.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdTypes.h"
#include "engine/core/EngineSystem.h"

namespace engine::ads {

struct AdEvents {
  std::function<void()> onLoaded;
  std::function<void(AdErrorCode)> onLoadFailed;
  std::function<void()> onDisplayed;
  std::function<void(AdErrorCode)> onDisplayFailed;
  std::function<void()> onClicked;
  std::function<void()> onHidden;  // a full-screen advertisement was closed
  std::function<void()> onRewardReceived;
};

class AdService : public EngineSystem {
 public:
  AdService();

  void Configure(const AdProviderConfig& config) { config_ = config; }
  const AdProviderConfig& config() const { return config_; }
  // The advertisements shown, in turn; none gives a plain placeholder.
  void SetCreatives(std::vector<AdCreative> creatives) { creatives_ = std::move(creatives); }
  bool hasCreatives() const { return !creatives_.empty(); }

  // The service: the initialised callback follows in a later frame.
  std::function<void()> onInitialized;
  void Initialize();
  bool initialized() const { return initialized_; }

  AdEvents& events(AdFormat format) { return slots_[Index(format)].events; }
  // Drops every callback (the subscriber is going away).
  void ClearSubscriptions();

  // Full-screen formats. A load while one is loading or ready changes nothing.
  void Load(AdFormat format, std::string_view unitId);
  bool IsReady(AdFormat format, std::string_view unitId) const;
  // Shows the ready advertisement; otherwise, or when another one is up, display failed follows.
  void Show(AdFormat format, std::string_view unitId);

  // Banner and medium rectangle: created hidden and loading; shown, they appear once loaded.
  void CreateView(AdFormat format, std::string_view unitId, AdViewPosition position);
  void SetViewBackgroundColor(AdFormat format, const ui::Color& color);
  void ShowView(AdFormat format);
  void HideView(AdFormat format);
  // On screen now (created, loaded and shown).
  bool viewVisible(AdFormat format) const;

  // The full-screen advertisement up now, if any; its seconds left; its close control (for the
  // autoplay player and tests, which tap it as a person would).
  std::optional<AdFormat> fullScreenShowing() const { return showing_; }
  float secondsLeft() const { return secondsLeft_; }
  ui::Button* closeControl() const { return overlay_.closeControl(); }
  const AdOverlay& overlay() const { return overlay_; }

  void OnFrameBegin() override;
  void OnAfterUpdate(float deltaTime) override;

 private:
  enum class SlotState : uint8_t { NotLoaded, Loading, Ready, Showing };
  enum class EventKind : uint8_t { Initialized, LoadDone, Displayed, DisplayFailed, Clicked, Hidden, RewardReceived };
  struct Slot {
    SlotState state = SlotState::NotLoaded;
    std::string unitId;
    AdEvents events;
    bool viewCreated = false;
    bool viewWanted = false;
  };
  struct PendingEvent {
    AdFormat format;
    EventKind kind;
    AdErrorCode error;
    uint64_t dueFrame;
    double dueTime;  // unscaled seconds
  };

  static int Index(AdFormat format) { return static_cast<int>(format); }
  void Queue(AdFormat format, EventKind kind, float delaySeconds = 0.0f, AdErrorCode error = AdErrorCode::NoFill);
  void Deliver(const PendingEvent& event);
  void FinishLoad(AdFormat format);
  void AdvanceCountdown();
  void CloseFullScreen();
  void UpdateView(AdFormat format);
  const AdCreative& NextCreative();
  void HoldGame();
  void ReleaseGame();

  AdProviderConfig config_;
  std::vector<AdCreative> creatives_;
  AdCreative placeholder_;
  size_t nextCreative_ = 0;
  Slot slots_[kAdFormatCount];
  std::vector<PendingEvent> pending_;
  AdOverlay overlay_;
  bool initialized_ = false;
  bool initializing_ = false;

  std::optional<AdFormat> showing_;
  float secondsLeft_ = 0.0f;
  int shownSecond_ = -1;
  bool countdownDone_ = false;
  bool rewardEarned_ = false;
  float heldTimeScale_ = 1.0f;
  bool heldAudioPause_ = false;
};

}  // namespace engine::ads
