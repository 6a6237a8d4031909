#pragma once
// The two themes, loaded when the game starts from the WAV files the build rendered
// (<build>/music/<name>.wav, beside the game's program). Loading takes milliseconds; rendering,
// which takes seconds, never happens in the game. A missing or unreadable file is logged and a
// short synthesised stand-in loop plays instead.

#include <filesystem>
#include <string_view>

#include "content/sound/MusicScores.h"
#include "engine/audio/AudioClip.h"

namespace content::sound {

// Where the rendered music is: "music" beside the running program, or beside its folder (the
// tests run one folder further down), or share/edgewatch/music beside it once installed.
std::filesystem::path MusicFolder();

// The theme `name` (kMenuTheme or kGameplayTheme), looping cleanly; the stand-in when its file is
// missing or unreadable.
engine::AudioClipPtr LoadTheme(std::string_view name, const std::filesystem::path& folder = MusicFolder());

// A few seconds of a quiet chord that loops without a click: what plays when a theme is missing.
engine::AudioClipPtr StandInLoop(std::string_view name);

}  // namespace content::sound
