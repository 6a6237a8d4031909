#pragma once
// The parts of the gameplay interface, each built onto the interface's canvas and wired to the
// components it shows and drives (GameplayHud.h puts them together).

#include "content/hud/GameplayHud.h"

namespace content::hud {

void BuildTopBar(engine::Transform& canvas, const HudTargets& targets, GameplayHud& hud);
void BuildWaveCountdown(engine::Transform& canvas, const HudTargets& targets, GameplayHud& hud);
void BuildCallAndBackpackControls(engine::Transform& canvas, const HudTargets& targets, GameplayHud& hud);
void BuildInspectionControls(engine::Transform& canvas, const HudTargets& targets, GameplayHud& hud);
void BuildTaskList(engine::Transform& canvas, const HudTargets& targets);
void BuildSymptomChart(engine::Transform& canvas, const HudTargets& targets);
void BuildDecisionPopup(engine::Transform& canvas, const HudTargets& targets, GameplayHud& hud);
void BuildRankScreen(engine::Transform& canvas, const HudTargets& targets, GameplayHud& hud);
// On a canvas over every other screen, the earnings too: pausing is possible from anywhere.
void BuildPauseMenu(engine::Transform& canvas, engine::Transform& pauseCanvas, const HudTargets& targets,
                    GameplayHud& hud);

}  // namespace content::hud
