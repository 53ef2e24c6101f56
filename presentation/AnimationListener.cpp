/*
 * Turns a sound number into a call on the sound manager. RowOf describes a number as a Row, by
 * clip name or obstacle id. The first PlaySound call that finds a manager and a valid number
 * converts all rows into a static table of member pointers, so later calls index it without
 * comparing strings. OnMessage feeds it the number carried by a "Play" event.
 */
#include "presentation/AnimationListener.h"

#include <array>
#include <variant>

#include "foundation/SoundManager.h"

namespace presentation {

using blocks::EID;

namespace {

using ClipField = foundation::SoundManager::AudioClip foundation::SoundManager::*;

// The sound manager's clip field of that name; it is read when played, as the scene may have set
// another clip in it.
ClipField FieldNamed(const std::string& name) {
// Expands to one comparison for each field listed in GQ_SOUND_MANAGER_CLIPS, so a name in RowOf
// must equal the field name exactly, case included. A name that matches no field gives nullptr,
// and its row stays silent.
#define GQ_FIELD_OF(field) \
  if (name == #field) return &foundation::SoundManager::field;
  GQ_SOUND_MANAGER_CLIPS(GQ_FIELD_OF)
#undef GQ_FIELD_OF
  return nullptr;
}

// Sizes both kClips and the cached table; valid numbers are 0 to 77.
constexpr int kRows = 78;

// A row with its resolved clip field, which stays null for silent and obstacle rows.
struct Entry {
  AnimationListener::Row row;
  ClipField field = nullptr;
};

AnimationListener::Row Clip(const char* name, float volume = 0.5f) {
  AnimationListener::Row r;
  r.kind = AnimationListener::Row::Clip;
  r.clip = name;
  r.volume = volume;
  return r;
}

// The volume keeps its default here and is not read later: PlaySound passes a fixed 0.5 for
// obstacle rows.
AnimationListener::Row Obstacle(EID id) {
  AnimationListener::Row r;
  r.kind = AnimationListener::Row::Obstacle;
  r.obstacle = id;
  return r;
}

}  // namespace

AnimationListener::Row AnimationListener::RowOf(int num) {
  static const char* const kClips[kRows] = {
      "DailyBonus", "GetCoin", "StarBoxComing", "StarBoxClose", "StarBoxGetItem", "Popup", "PopupShop",  // 0-6
      "ButtonPush", "MissionPopupOpen", "MissionPopupClose", "BlockTouch", "BlockSwap", "BlockDrop",     // 7-12
      "block_Match", "block_Generate_Item", "BombDirect", "BombX", "BombCircle", "BombCross",            // 13-18
      "BombBigCross", "BombBigX", "BombDoubleCircle", "BombRainbow", "BombDoubleRainbow",                // 19-23
      nullptr, nullptr, nullptr, "GetStarInPlay", "UseHammer", "UseShuffle", "ClearFirework",            // 24-30
      "ClearBravo", "ClearStar", "ClearPopup", "FailPopup", nullptr, nullptr, "CollectRelic", nullptr,   // 31-38
      nullptr, nullptr, nullptr, "Floor", "StoneFloor", nullptr, nullptr, nullptr, nullptr, nullptr,     // 39-48
      "Nelumbo", nullptr, "Band", "BigGoldBox", "ChangeChameleon", "ColorBox", nullptr,                  // 49-55
      "TimeBombNoTime", "TimeBomb", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,                // 56-63
      "RouletteSpin", "RouletteItem", "IntroSFX", "Lemon", "GiftBoxOpen", "PlayButtonPush",              // 64-69
      "StageButtonPush", nullptr, nullptr, nullptr, nullptr, "ClearStar", "ShowStar", "Snap"};           // 70-77
  if (num < 0 || num >= kRows) return {};
  // A case here takes precedence over the name in kClips. Row 32 is named there too but plays
  // "ClearStar" at 0.2, while row 75 has no case and plays the same clip at the default 0.5.
  switch (num) {
    case 32: return Clip("ClearStar", 0.2f);
    case 39:
    case 40: return Obstacle(EID::OAK);
    case 41: return Obstacle(EID::TABLET_FLOOR);
    case 44: return Obstacle(EID::GLASS_COLOR);
    case 45:
    case 46: return Obstacle(EID::JAIL);
    case 47: return Obstacle(EID::ICE);
    case 48: return Obstacle(EID::ACTINIARIA);
    case 50: return Obstacle(EID::GIFTBOX);
    case 55: return Obstacle(EID::LAVA);
    case 59: return Obstacle(EID::GOLD);
    // Built as a clip row to get the name and volume, then given another kind so that PlaySound
    // sends it to the mission source.
    case 63: {
      Row r = Clip("RelicDrop", 0.3f);
      r.kind = Row::MissionClip;
      return r;
    }
    default: break;
  }
  // A null slot without a case above gives a default Row, whose kind is Nothing; row 24 is one of
  // these.
  return kClips[num] ? Clip(kClips[num]) : Row{};
}

void AnimationListener::PlaySound(int num) {
  auto* sm = foundation::SoundManager::GetInstance();
  // The range must be checked before the table is indexed, since -1 or 78 would read outside it.
  if (!sm || num < 0 || num >= kRows) return;
  // Each row and its clip field are looked up once: clips fire sounds all through a play.
  static const std::array<Entry, kRows> table = [] {
    std::array<Entry, kRows> t{};
    for (int n = 0; n < kRows; ++n) {
      Entry& e = t[static_cast<size_t>(n)];
      e.row = RowOf(n);
      if (e.row.kind == Row::Clip || e.row.kind == Row::MissionClip) e.field = FieldNamed(e.row.clip);
    }
    return t;
  }();
  const Entry& e = table[static_cast<size_t>(num)];
  switch (e.row.kind) {
    case Row::Nothing: return;
    case Row::Obstacle: sm->PlayObstacleSfx(e.row.obstacle, 0.5f); return;
    case Row::Clip:
      if (e.field) sm->Play(sm->*e.field, e.row.volume);
      return;
    case Row::MissionClip:
      if (e.field) sm->PlayCollectingMissionSfx(sm->*e.field, e.row.volume);
      return;
  }
}

bool AnimationListener::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name != "Play") return false;
  // Without an int argument nothing plays, yet the event still counts as handled.
  if (const int* n = std::get_if<int>(&arg)) PlaySound(*n);
  return true;
}

}  // namespace presentation
