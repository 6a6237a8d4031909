/*
 * Fills a list of four ad creatives with their texts, colours and pictures. Each call builds a new
 * list and paints the pictures again, so callers should keep the result.
 */
#include "content/services/HouseAds.h"

#include "content/services/HouseAdPictures.h"

namespace content {

std::vector<engine::ads::AdCreative> HouseAds() {
  // The slots are created up front and filled by index. A fifth advertisement needs a larger count
  // here, because indexing does not grow a vector.
  std::vector<engine::ads::AdCreative> ads(4);
  ads[0].headline = "BARRIER-MAX Fencing";
  ads[0].body = "Holds back a horde at forty zombies a metre.\nInstalled before nightfall, or your money back.";
  ads[0].callToAction = "Order now";
  ads[0].background = {0.14f, 0.13f, 0.1f, 1.0f};
  // The same yellow as the bands in HazardStripesPicture; change both together to keep them
  // matched.
  ads[0].accent = {0.98f, 0.8f, 0.1f, 1.0f};
  ads[0].picture = HazardStripesPicture();

  ads[1].headline = "Checkpoint Rations";
  ads[1].body = "Hot meals for the night shift.\nNo bites, no questions, no expiry date.";
  ads[1].callToAction = "Get a crate";
  ads[1].background = {0.12f, 0.18f, 0.11f, 1.0f};
  ads[1].accent = {0.85f, 0.25f, 0.18f, 1.0f};
  ads[1].picture = RationTinPicture();

  ads[2].headline = "ThermoScan Pro";
  ads[2].body = "Reads a fever at ten paces.\nTrusted by gate staff on every road out.";
  ads[2].callToAction = "Try it free";
  ads[2].background = {0.05f, 0.12f, 0.12f, 1.0f};
  ads[2].accent = {0.3f, 0.95f, 0.5f, 1.0f};
  ads[2].picture = FeverScanPicture();

  ads[3].headline = "Safe Zone Realty";
  ads[3].body = "Homes behind the wall.\nQuarantine-free since last Tuesday.";
  ads[3].callToAction = "Move in";
  ads[3].background = {0.1f, 0.14f, 0.2f, 1.0f};
  ads[3].accent = {0.55f, 0.8f, 1.0f, 1.0f};
  ads[3].picture = SafeHousePicture();
  return ads;
}

}  // namespace content
