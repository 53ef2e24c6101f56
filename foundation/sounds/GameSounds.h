// The game's whole sound set, synthesised: one clip for every name the sound manager, the clip
// sound table and the scene objects play, and the two music tracks. Nothing is loaded from
// disk, so a fresh checkout has sound on every machine. Clips are registered lazily; call
// SoundBank::SynthesizeAll at boot to pay the (small) synthesis cost up front.
//
// Effect clips, by where the game plays them:
//   Pieces:        BlockTouch (tap), BlockSwap (swap and swap back), BlockDrop (landing),
//                  block_Match (plain match, plain-block source), block_Generate_Item (a special
//                  piece is made)
//   Combos:        Combo_Nice (combo 6), Combo_Perfect (7), Combo_Fantastic (8 and more)
//   Special pieces: BombDirect (line), BombX (diagonal), BombCircle (rhombus), BombCross,
//                  BombBigCross, BombBigX, BombDoubleCircle (two rhombi), BombRainbow (colour
//                  bomb), DoubleRainbowReady and BombDoubleRainbow (two colour bombs)
//   Boosters:      CashBlockSelect (booster tapped on a piece), UseHammer, UseShuffle
//   Missions:      GetStarInPlay (star gauge), CollectRelic, RelicDrop (mission-collect
//                  source), mission_Stone (tablet mission)
//   Stage end:     RemainMoveFireworkShoot (left-over moves), ClearFirework, ClearBravo,
//                  ClearStar (at 0.2 and 0.5), ClearPopup, FailPopup
//   Interface:     ButtonPush, PlayButtonPush, StageButtonPush, Snap, Popup, PopupShop,
//                  MissionPopupOpen, MissionPopupClose, GetCoin, savingCoin, DailyBonus,
//                  ShowStar, StarBoxComing, StarBoxClose, StarBoxGetItem (star chest),
//                  RouletteSpin, RouletteItem, SeasonPass_UnlockOpen, SeasonPass_GetItem,
//                  SeasonPass_NewItemOpen, IntroSFX (title sting), MovePlus (each move added
//                  by the +moves popup: its getMoveSound)
//   Obstacles (the obstacle source by block id, or the object itself):
//                  Oak, Box (also shield and metal oak), GoldMine (at 0.3), Ice, ColorBox,
//                  ColorCup, Lava, Prison, Band, GiftBox, GiftBoxOpen, Sand, poolHit, Lamp,
//                  MetalDestroy, TurnSwitch, TurnDestroy, PumpKin, Floor, StoneFloor, Bubble,
//                  Nelumbo, BigGoldBox, ChangeChameleon, TimeBomb, TimeBombNoTime, WaterWave,
//                  Lemon, GearActive, GearPush, RailActive, CameraFalsh, DuckPond,
//                  BandageCreate, Shield
//   Object clips (set on the object, not on the sound manager):
//                  ConnectionDestroy (a chain link worn down: its destroySound), DoubleHit,
//                  DoubleDestroy, DoubleRecovery (the double block's hitSound,
//                  destroyObjSound, recoverySound)
//
// Music (looping): BGM_MainMap (track 0, the main scene), BGM_Stage (track 1, a stage).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"

namespace foundation {

inline constexpr const char* kMainMapMusic = "BGM_MainMap";
inline constexpr const char* kStageMusic = "BGM_Stage";

// Registers every clip and both music tracks.
void RegisterGameSounds(engine::SoundBank& bank);

// The sound manager's clip fields, in their declaration order.
const std::vector<std::string>& SoundManagerClipNames();
// Clips set on scene objects rather than on the sound manager.
const std::vector<std::string>& ObjectClipNames();
// Every effect clip name (the two lists above).
std::vector<std::string> GameSoundNames();
// The music tracks by index: 0 the main map, 1 a stage.
const std::vector<std::string>& GameMusicNames();
// The clip name of a music track, empty when the index is out of range.
std::string MusicTrackName(int id);

}  // namespace foundation
