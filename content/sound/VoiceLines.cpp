/*
 * Keeps the fixed text of the checkpoint's speech and the voice settings it is spoken with, and
 * hands both out as spans and const references without copying. Intro clips carry a pointer to
 * their voice, while category lines and loudspeaker clips carry text only, so the caller pairs
 * them with a voice. All of it has static storage, so a returned span, reference or voice pointer
 * stays valid while the program runs. The clip scripts hold strings and vectors built during
 * static initialisation, so another file's static initialiser must not read them.
 */
#include "content/sound/VoiceLines.h"

namespace content::sound {
namespace {

using engine::SpeechColour;
using engine::SpeechVoice;

// A soldier at the next post, heard over the radio.
const SpeechVoice kRadioSoldier{"en-us", "m1", 38, 40, 170, SpeechColour::Radio};
// Command, far away and in a hurry.
const SpeechVoice kCommand{"en", "m7", 30, 30, 175, SpeechColour::Radio};

// The array's length is deduced, so a line added here lengthens the span CategoryLines returns
// with no count to update. The views point at literals, which last as long as the program.
constexpr std::string_view kPlayerLines[] = {
    "Next.",
    "Next in line, step forward.",
    "Come on up. Slowly.",
    "Hands where I can see them, please.",
};
constexpr std::string_view kSergeantLines[] = {
    "Check that bag properly, inspector.",
    "Anything sharp goes in the bin.",
    "Medicine is contraband now. No exceptions.",
    "Take your time. One mistake and we all pay for it.",
};
constexpr std::string_view kArrivalLines[] = {
    "Please, I'm not sick.",
    "We walked for three days to get here.",
    "Is it safe on the other side?",
    "I just want to find my family.",
};
constexpr std::string_view kQuarantineLines[] = {
    "Quarantine? For how long?",
    "All right. I'll wait. Just don't forget me in there.",
    "Fine. You'll see, I'm clean.",
};
constexpr std::string_view kLiquidationLines[] = {
    "No! Wait, please, I'm fine!",
    "You can't do this!",
    "Where are you taking me?",
};
constexpr std::string_view kSafeZoneLines[] = {
    "Thank you. Thank you so much.",
    "Finally, somewhere safe.",
    "Bless you, inspector.",
};

// SergeantVoice is called while this array is being initialised. That works because its voice is a
// local static, built by the first call, so it exists before its address is stored here.
const IntroClipScript kScanningIntro[] = {
    {{"Intro01",
      {"Edgewatch, this is Command. The northern districts have fallen.",
       "Every road out of the city now runs through your checkpoint."}},
     &kCommand},
    {{"Intro02", {"You heard them. We are the last gate between the sick and the safe zone."}}, &kRadioSoldier},
    {{"Intro03",
      {"Every survivor gets the full check. Backpack, skin, heart rate, temperature.",
       "Then you send them on: quarantine, liquidation, or the safe zone."}},
     &SergeantVoice()},
    {{"Intro04", {"Get it wrong, and the infection walks right past us.", "Get it right, and people live."}},
     &SergeantVoice()},
    {{"Intro05", {"Here they come. Inspector, your post is at the booth. Good luck."}}, &SergeantVoice()},
};

const IntroClipScript kShootingIntro[] = {
    {{"ShootingIntro01", {"Contact at the barrier! They are coming over the fields!", "All units, weapons free!"}},
     &kRadioSoldier},
    {{"ShootingIntro02", {"Inspector, get up that tower. Hold the barrier, whatever it takes."}}, &kCommand},
};

const ScriptedClip kAnnouncement{
    "Announcement",
    {"Attention. This is a quarantine checkpoint.", "Keep your papers ready and stay in line.",
     "Anyone showing symptoms will be held for inspection."}};

const ScriptedClip kAttackAlert{
    "AttackAlert", {"Warning. Zombies at the barrier.", "All personnel to the tower. Defend the safe zone."}};

}  // namespace

const SpeechVoice& InspectorVoice() {
  static const SpeechVoice voice{"en-us", "m3", 45, 45, 160, SpeechColour::Plain};
  return voice;
}

const SpeechVoice& SergeantVoice() {
  static const SpeechVoice voice{"en", "m2", 32, 55, 150, SpeechColour::Plain};
  return voice;
}

const SpeechVoice& LoudspeakerVoice() {
  static const SpeechVoice voice{"en-us", "f3", 55, 25, 145, SpeechColour::Loudspeaker};
  return voice;
}

// Both arrays are built on the first call, whichever body is asked for. A value other than Female
// gets the men's voices.
std::span<const SpeechVoice> SurvivorVoices(SurvivorVoice voice) {
  static const SpeechVoice kMen[] = {{"en-us", "m4", 40, 60, 170, SpeechColour::Plain},
                                     {"en", "m6", 55, 70, 185, SpeechColour::Plain}};
  static const SpeechVoice kWomen[] = {{"en-us", "f2", 62, 65, 170, SpeechColour::Plain},
                                       {"en", "f4", 70, 75, 180, SpeechColour::Plain}};
  return voice == SurvivorVoice::Female ? std::span<const SpeechVoice>(kWomen) : std::span<const SpeechVoice>(kMen);
}

// Each array converts to a span over itself, so the length travels with it and the categories may
// have different numbers of lines.
std::span<const std::string_view> CategoryLines(VoiceCategory category) {
  switch (category) {
    case VoiceCategory::Player:
      return kPlayerLines;
    case VoiceCategory::Sergeant:
      return kSergeantLines;
    case VoiceCategory::NPC_Arrival:
      return kArrivalLines;
    case VoiceCategory::NPC_Quarantine:
      return kQuarantineLines;
    case VoiceCategory::NPC_Liquidation:
      return kLiquidationLines;
    case VoiceCategory::NPC_SafeZone:
      return kSafeZoneLines;
  }
  // Reached by a value with no case above, such as a category added to the enum but not here; the
  // caller then gets zero lines.
  return {};
}

std::span<const IntroClipScript> ScanningIntroScript() { return kScanningIntro; }
std::span<const IntroClipScript> ShootingIntroScript() { return kShootingIntro; }
const ScriptedClip& AnnouncementScript() { return kAnnouncement; }
const ScriptedClip& AttackAlertScript() { return kAttackAlert; }

}  // namespace content::sound
