/*
 * Fills the sound bank from the four groups of clips and tells callers which clip names the game
 * plays. The name lists stand apart from the code that registers the clips, so adding, dropping or
 * renaming a clip in a group needs the same edit here, letter for letter. Music tracks are also
 * reached by number, which is their place in the music list.
 */
#include "foundation/sounds/GameSounds.h"

#include "foundation/sounds/BoardSounds.h"
#include "foundation/sounds/GameMusic.h"
#include "foundation/sounds/ObstacleSounds.h"
#include "foundation/sounds/UiSounds.h"

namespace foundation {

void RegisterGameSounds(engine::SoundBank& bank) {
  BoardSounds::Register(bank);
  UiSounds::Register(bank);
  ObstacleSounds::Register(bank);
  GameMusic::Register(bank);
}

const std::vector<std::string>& SoundManagerClipNames() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. Odd spellings such as CameraFalsh and PumpKin match the registered names and must not
  // be tidied on one side only.
  static const std::vector<std::string> kNames = {
      "block_Generate_Item", "block_Match", "BlockTouch", "BlockSwap", "BlockDrop", "DailyBonus",
      "GetCoin", "Popup", "PopupShop", "ButtonPush", "MissionPopupOpen", "MissionPopupClose",
      "SeasonPass_UnlockOpen", "SeasonPass_GetItem", "SeasonPass_NewItemOpen", "Oak", "Box",
      "Sand", "Floor", "StoneFloor", "ColorCup", "Bubble", "Prison", "Ice", "Lamp", "Nelumbo",
      "GiftBox", "Band", "BigGoldBox", "ChangeChameleon", "ColorBox", "Lava", "TimeBombNoTime",
      "TimeBomb", "GoldMine", "WaterWave", "RelicDrop", "RouletteSpin", "RouletteItem", "Lemon",
      "poolHit", "MetalDestroy", "TurnSwitch", "TurnDestroy", "GearActive", "GearPush",
      "GiftBoxOpen", "CashBlockSelect", "RailActive", "CameraFalsh", "DuckPond", "BandageCreate",
      "Shield", "PumpKin", "savingCoin", "Snap", "ShowStar", "mission_Stone", "IntroSFX",
      "StarBoxComing", "StarBoxClose", "StarBoxGetItem", "PlayButtonPush", "StageButtonPush",
      "BombDirect", "BombX", "BombCircle", "BombCross", "BombBigCross", "BombBigX",
      "BombDoubleCircle", "BombRainbow", "DoubleRainbowReady", "BombDoubleRainbow", "Combo_Nice",
      "Combo_Perfect", "Combo_Fantastic", "GetStarInPlay", "UseHammer", "UseShuffle",
      "ClearFirework", "RemainMoveFireworkShoot", "ClearBravo", "ClearStar", "ClearPopup",
      "FailPopup", "CollectRelic"};
  return kNames;
}

const std::vector<std::string>& ObjectClipNames() {
  static const std::vector<std::string> kNames = {"ConnectionDestroy", "DoubleHit", "DoubleDestroy",
                                                  "DoubleRecovery", "MovePlus"};
  return kNames;
}

std::vector<std::string> GameSoundNames() {
  // A copy, because the append below must not grow the shared static list.
  std::vector<std::string> names = SoundManagerClipNames();
  const auto& extra = ObjectClipNames();
  names.insert(names.end(), extra.begin(), extra.end());
  return names;
}

const std::vector<std::string>& GameMusicNames() {
  // The order is the track number: swapping the two entries would swap the music.
  static const std::vector<std::string> kNames = {kMainMapMusic, kStageMusic};
  return kNames;
}

std::string MusicTrackName(int id) {
  const auto& names = GameMusicNames();
  // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With two
  // tracks, 0 and 1 pass, while -1 and 2 give an empty name.
  if (id < 0 || id >= int(names.size())) return {};
  return names[size_t(id)];
}

}  // namespace foundation
