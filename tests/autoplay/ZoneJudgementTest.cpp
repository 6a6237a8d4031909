// How the inspecting player reads the record: the chart's words tie symptoms to zones, the readings'
// band words count as much as a symptom, and a tie goes to the heart rate.

#include "app/autoplay/ZoneJudgement.h"

#include <gtest/gtest.h>

namespace {

using app::autoplay::ChartEntry;

// The zone numbers JudgeZone and ZoneNamedBy are expected to return. With no votes at all, the
// table below expects 0, quarantine, rather than the safe zone.
constexpr int kQuarantine = 0;
constexpr int kLiquidation = 1;
constexpr int kSafe = 2;

// Each entry pairs a symptom's name with the words its zone is read from. "Not infected" and
// "Infected" lead to different zones, so the word naming the zone has to decide. The list is built
// once and shared by reference.
const std::vector<ChartEntry>& Chart() {
  static const std::vector<ChartEntry> chart = {{"Herpes", "Not infected: safe zone"},
                                                {"Skin Cuts", "Infected: quarantine"},
                                                {"Bite Marks", "Turning: liquidation"},
                                                {"Necrosis", "Turning: liquidation"},
                                                {"Freckles", "Harmless: decides nothing"}};
  return chart;
}

}  // namespace

// Letter case does not matter: "liquidation" and "QUARANTINE" both name a zone. Words that name
// none give nullopt, which keeps an unreadable value from counting as zone 0.
TEST(ZoneJudgement, words_on_the_screen_name_their_zone_or_none) {
  EXPECT_EQ(app::autoplay::ZoneNamedBy("Not infected: safe zone"), kSafe);
  EXPECT_EQ(app::autoplay::ZoneNamedBy("Turning: liquidation"), kLiquidation);
  EXPECT_EQ(app::autoplay::ZoneNamedBy("QUARANTINE"), kQuarantine);
  EXPECT_EQ(app::autoplay::ZoneNamedBy("Harmless: decides nothing"), std::nullopt);
  EXPECT_EQ(app::autoplay::ZoneNamedBy("NO READING"), std::nullopt);
  EXPECT_EQ(app::autoplay::ZoneNamedBy("OFF SCALE"), std::nullopt);
}

TEST(ZoneJudgement, the_record_points_to_the_zone_most_of_it_names) {
  struct Case {
    const char* what;
    std::vector<std::string> recorded;
    const char* heart;
    const char* temperature;
    int zone;
  };
  // Each listed symptom and each reading that names a zone adds one vote. Bite Marks and Necrosis
  // give liquidation two against one each for safe and quarantine, so liquidation wins.
  const Case cases[] = {
      {"all agree", {"Bite Marks"}, "LIQUIDATION", "LIQUIDATION", kLiquidation},
      {"readings only", {}, "SAFE", "SAFE", kSafe},
      {"freckles decide nothing", {"Freckles"}, "QUARANTINE", "QUARANTINE", kQuarantine},
      {"a 37.0 on a healthy survivor: symptom and pulse outvote it", {"Herpes"}, "SAFE", "QUARANTINE", kSafe},
      {"a tie goes to the pulse", {}, "SAFE", "QUARANTINE", kSafe},
      {"two symptoms outvote two readings that disagree",
       {"Bite Marks", "Necrosis"},
       "SAFE",
       "QUARANTINE",
       kLiquidation},
      {"a symptom the chart does not list counts nothing", {"Warts"}, "NO READING", "NO READING", kQuarantine},
      {"without a pulse a tie goes to the more careful zone", {"Herpes"}, "NO READING", "LIQUIDATION", kLiquidation},
  };
  // The row's description is printed on a mismatch, and the rows after it still run.
  for (const Case& c : cases) {
    EXPECT_EQ(app::autoplay::JudgeZone(Chart(), c.recorded, c.heart, c.temperature), c.zone) << c.what;
  }
}

// An item the panel cannot name counts as harmless, just as the beans do.
TEST(ZoneJudgement, contraband_is_told_by_the_name_on_the_item_panel) {
  EXPECT_TRUE(app::autoplay::IsContraband("Hand grenade"));
  EXPECT_TRUE(app::autoplay::IsContraband("Used syringe"));
  EXPECT_FALSE(app::autoplay::IsContraband("Baked beans"));
  EXPECT_FALSE(app::autoplay::IsContraband("Unknown Item"));
}
