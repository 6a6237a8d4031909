/*
 * Turns the ad provider's enumerations into text and back, and builds the settings a mode stands
 * for. A name goes through ParseAdServiceMode to a mode, and AdProviderConfig::For turns that into
 * a config differing from the defaults in at most one field. Nothing here keeps state.
 */
#include "engine/ads/AdTypes.h"

#include <array>

namespace engine::ads {
namespace {
// A name's position must equal its mode's numeric value, because the parser casts the index:
// "slow" at index 5 becomes Slow. With the size fixed at 7, a dropped name would leave an empty
// entry at the end that matches an empty argument.
constexpr std::array<std::string_view, 7> kModeNames{"fill",          "off",  "nofill",     "load-fails",
                                                     "display-fails", "slow", "reward-late"};
}  // namespace

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::Banner:
      return "banner";
    case AdFormat::MRec:
      return "medium rectangle";
    case AdFormat::AppOpen:
      return "app open";
  }
  return "unknown";
}

std::string_view AdErrorName(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::NoFill:
      return "NoFill";
    case AdErrorCode::NetworkError:
      return "NetworkError";
    case AdErrorCode::DisplayFailed:
      return "DisplayFailed";
    case AdErrorCode::AdNotReady:
      return "AdNotReady";
    case AdErrorCode::AnotherAdShowing:
      return "AnotherAdShowing";
  }
  return "Unknown";
}

std::span<const std::string_view> AdServiceModeNames() { return kModeNames; }

// The aliases are tested first as they have no place in the table. Matching is exact, so "Slow"
// gives nullopt.
std::optional<AdServiceMode> ParseAdServiceMode(std::string_view name) {
  if (name == "no-fill") return AdServiceMode::NoFill;
  if (name == "show-fails") return AdServiceMode::DisplayFails;
  for (size_t i = 0; i < kModeNames.size(); ++i) {
    if (kModeNames[i] == name) return static_cast<AdServiceMode>(i);
  }
  return std::nullopt;
}

AdProviderConfig AdProviderConfig::For(AdServiceMode mode) {
  AdProviderConfig config;
  switch (mode) {
    case AdServiceMode::Fill:
      break;
    case AdServiceMode::Off:
      config.adsOff = true;
      break;
    case AdServiceMode::NoFill:
      config.loadFailure = AdErrorCode::NoFill;
      break;
    case AdServiceMode::LoadFails:
      config.loadFailure = AdErrorCode::NetworkError;
      break;
    case AdServiceMode::DisplayFails:
      config.displayFails = true;
      break;
    case AdServiceMode::Slow:
      // Eight times the default wait of 0.5 s.
      config.loadSeconds = 4.0f;
      break;
    case AdServiceMode::RewardLate:
      config.rewardAfterHidden = true;
      break;
  }
  return config;
}

float AdProviderConfig::CountdownSeconds(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial:
      return interstitialSeconds;
    case AdFormat::Rewarded:
      return rewardedSeconds;
    case AdFormat::AppOpen:
      return appOpenSeconds;
    // Views have no countdown and take the 0 below.
    case AdFormat::Banner:
    case AdFormat::MRec:
      break;
  }
  return 0.0f;
}

}  // namespace engine::ads
