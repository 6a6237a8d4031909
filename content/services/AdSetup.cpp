/*
 * Gives a world its ad component and makes sure the engine-wide ad service has creatives to show.
 * The service is shared between worlds, while each call creates a new "AdManager" object.
 */
#include "content/services/AdSetup.h"

#include "content/services/HouseAds.h"
#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "game/services/AdManager.h"

namespace content {

void AddAdManager(engine::World& world) {
  engine::ads::AdService& service = engine::Engine::Current().GetOrAddSystem<engine::ads::AdService>();
  // HouseAds paints its pictures anew on each call, so the check spares that work once the service
  // is stocked.
  if (!service.hasCreatives()) service.SetCreatives(HouseAds());

  auto& ads = world.CreateObject("AdManager").AddComponent<game::AdManager>();
  ads.useBanner = true;
  ads.useMrec = true;
  ads.BannerColor = {0.04f, 0.04f, 0.05f, 0.85f};
  // Unit names of the local provider; the defaults are placeholders for a real ad network.
  ads.InterstitialAdUnitId = "edgewatch-interstitial";
  ads.RewardedAdUnitId = "edgewatch-rewarded";
  ads.BannerAdUnitId = "edgewatch-banner";
  ads.MRecAdUnitId = "edgewatch-mrec";
  ads.AppOpenAdUnitId = "edgewatch-app-open";
}

}  // namespace content
