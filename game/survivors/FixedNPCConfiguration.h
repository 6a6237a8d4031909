#pragma once
// A survivor's truth pinned to fixed values instead of drawn (the guided tutorial's survivors).
// Each variant index names the decal to show in the group of the same name; -1 shows none.

#include "game/SharedTypes.h"

namespace game {

struct FixedNPCConfiguration {
  bool useFixedConfiguration = false;
  InfectionState fixedInfectionState = InfectionState::NotInfected;

  // Each tint counts only with its own state: red with NotInfected, pale with Quarantine, green with
  // Liquidation.
  bool fixedRedSkin = false;
  bool fixedPaleSkin = false;
  bool fixedGreenSkin = false;

  int fixedHerpesVariant = -1;
  int fixedBruisesVariant = -1;
  int fixedRedBruisesVariant = -1;
  int fixedSkinCutsVariant = -1;
  int fixedSkinRashVariant = -1;
  int fixedNecrosisVariant = -1;
  int fixedBiteMarksVariant = -1;
  int fixedNoseBleedVariant = -1;
  int fixedMouthBleedVariant = -1;
  int fixedEyePusVariant = -1;
  int fixedNosePusVariant = -1;
  int fixedFrecklesVariant = -1;
  int fixedRedSkinVariant = -1;
  int fixedPaleSkinVariant = -1;
  int fixedGreenSkinVariant = -1;

  float fixedBodyTemperature = 36.5f;  // degrees Celsius
  int fixedHeartRate = 80;             // beats per minute
};

}  // namespace game
