// The render quality the app keeps in the stored settings.

#include <gtest/gtest.h>

#include "app/RenderQualityChoice.h"
#include "engine/settings/SettingsStore.h"

TEST(RenderQualityChoice, a_stored_preset_reads_back_and_anything_else_reads_as_none) {
  engine::SettingsStore settings{{}};
  EXPECT_FALSE(app::StoredQualityPreset(settings).has_value());
  app::StoreQualityPreset(settings, engine::QualityPreset::Medium);
  // The preset is stored as its lower-case name, not as a number.
  EXPECT_EQ(settings.GetString(app::kQualitySettingKey), "medium");
  EXPECT_EQ(app::StoredQualityPreset(settings), engine::QualityPreset::Medium);
  // Names must match exactly: an unknown word, an empty text and a capital letter all read as no
  // choice.
  for (const char* stored : {"ultra", "", "High"}) {
    settings.SetString(app::kQualitySettingKey, stored);
    EXPECT_FALSE(app::StoredQualityPreset(settings).has_value()) << stored;
  }
  // The key now holds a number instead of text, which also reads as none.
  settings.SetInt(app::kQualitySettingKey, 2);
  EXPECT_FALSE(app::StoredQualityPreset(settings).has_value());
}
