#pragma once
// The words of the local ad provider: its five formats, the error codes it reports, where its views
// sit, and how a run asks it to behave (fill, latency, failures), so every path of the game's ad
// code can be driven from the command line and from tests.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine::ads {

enum class AdFormat : uint8_t { Interstitial, Rewarded, Banner, MRec, AppOpen };
inline constexpr int kAdFormatCount = 5;
std::string_view AdFormatName(AdFormat format);
inline bool IsFullScreen(AdFormat format) { return format != AdFormat::Banner && format != AdFormat::MRec; }

// Why a load or a display failed; the name is what the game writes to its log.
enum class AdErrorCode : uint8_t { NoFill, NetworkError, DisplayFailed, AdNotReady, AnotherAdShowing };
std::string_view AdErrorName(AdErrorCode code);

// Where a banner or medium-rectangle view is placed on the screen.
enum class AdViewPosition : uint8_t { BottomCenter, BottomLeft };

// The run's choice of behaviour (`--ads MODE`).
enum class AdServiceMode : uint8_t { Fill, Off, NoFill, LoadFails, DisplayFails, Slow, RewardLate };
// The names the command line takes, in the order of the enumeration.
std::span<const std::string_view> AdServiceModeNames();
// Also takes "no-fill" and "show-fails" for "nofill" and "display-fails"; empty for an unknown name.
std::optional<AdServiceMode> ParseAdServiceMode(std::string_view name);

struct AdProviderConfig {
  // The player runs without advertisements: the game grants rewards directly and shows none.
  bool adsOff = false;
  // Every load fails with this error; empty: every load fills.
  std::optional<AdErrorCode> loadFailure;
  // Every show of a loaded full-screen ad fails to display.
  bool displayFails = false;
  // Real seconds from a load request to its result (an ad network's round trip).
  float loadSeconds = 0.5f;
  // The reward-received event comes after the hidden event instead of at the end of the countdown.
  bool rewardAfterHidden = false;
  // Nobody is at the screen (a headless run with no player): a full-screen advertisement closes
  // itself once its countdown is over, as if its close control had been tapped then.
  bool closeWhenWatched = false;
  // How long each full-screen format runs before it can be closed (rewarded: before it pays), in
  // real seconds.
  float interstitialSeconds = 5.0f;
  float rewardedSeconds = 10.0f;
  float appOpenSeconds = 3.0f;

  static AdProviderConfig For(AdServiceMode mode);
  float CountdownSeconds(AdFormat format) const;
};

}  // namespace engine::ads
