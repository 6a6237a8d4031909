/*
 * Forwards each call to the settings store of whichever engine is current at that moment, so
 * nothing is cached here. Changes stay in that store's memory until Save, which also returns true
 * when there was nothing to write.
 */
#include "engine/core/Engine.h"
#include "engine/settings/SettingsStore.h"

namespace engine::Settings {

int GetInt(std::string_view key, int fallback) { return Engine::Current().settings().GetInt(key, fallback); }
std::string GetString(std::string_view key, std::string_view fallback) {
  return Engine::Current().settings().GetString(key, fallback);
}
void SetInt(std::string_view key, int value) { Engine::Current().settings().SetInt(key, value); }
void SetString(std::string_view key, std::string_view value) { Engine::Current().settings().SetString(key, value); }
bool HasKey(std::string_view key) { return Engine::Current().settings().HasKey(key); }
void DeleteKey(std::string_view key) { Engine::Current().settings().DeleteKey(key); }
bool Save() { return Engine::Current().settings().Save(); }

}  // namespace engine::Settings
