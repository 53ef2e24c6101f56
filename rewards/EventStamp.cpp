/*
 * Gives two sets of six player fields one interface, with the kind choosing the set. Get gathers
 * the numbers, Read turns them into a time or none, and SecondsSince builds on Read, so a broken
 * stamp has no age. The object holds only its kind; the numbers live in the player state.
 */
#include "rewards/EventStamp.h"

#include "engine/core/Log.h"
#include "foundation/PlayerData.h"

namespace rewards {

namespace {

struct Six {
  int year, month, day, hour, minute, second;
};

Six Get(EventStamp::Kind kind, const foundation::PlayerData& p) {
  if (kind == EventStamp::Kind::Roulette)
    return {p.RouletteYear(), p.RouletteMonth(), p.RouletteDay(), p.RouletteHour(), p.RouletteMinute(), p.RouletteSecond()};
  return {p.WorldMapYear(), p.WorldMapMonth(), p.WorldMapDay(), p.WorldMapHour(), p.WorldMapMinute(), p.WorldMapSecond()};
}

const char* Keys(EventStamp::Kind kind) {
  return kind == EventStamp::Kind::Roulette ? "RouletteYear..RouletteSecond" : "WorldMapYear..WorldMapSecond";
}

}  // namespace

// Looks at the year alone: numbers that Read turns down, such as a month of 13, still count as set
// here.
bool EventStamp::IsSet(const foundation::PlayerData& player) const { return Get(kind_, player).year != 0; }

std::optional<engine::DateTime> EventStamp::Read(const foundation::PlayerData& player) const {
  const Six s = Get(kind_, player);
  // The ordinary unstamped case, kept apart from the broken one so that it logs nothing.
  if (s.year == 0) return std::nullopt;
  // Hours 0 to 23 and minutes and seconds 0 to 59 pass; 24 or 60 makes the whole stamp invalid.
  const bool valid = s.year > 0 && s.year <= 9999 && engine::DateTime::IsValidDate(s.year, s.month, s.day) &&
                     s.hour >= 0 && s.hour < 24 && s.minute >= 0 && s.minute < 60 && s.second >= 0 && s.second < 60;
  if (!valid) {
    engine::Log::WarningOnce("prefs: ", Keys(kind_), " hold no time (", s.year, "-", s.month, "-", s.day, " ", s.hour, ":",
                              s.minute, ":", s.second, "); read as never stamped");
    return std::nullopt;
  }
  return engine::DateTime{s.year, s.month, s.day, s.hour, s.minute, s.second};
}

// Replaces all six numbers, so nothing of an older stamp is left mixed in.
void EventStamp::Write(foundation::PlayerData& p, const engine::DateTime& t) const {
  if (kind_ == Kind::Roulette) {
    p.SetRouletteYear(t.year);
    p.SetRouletteMonth(t.month);
    p.SetRouletteDay(t.day);
    p.SetRouletteHour(t.hour);
    p.SetRouletteMinute(t.minute);
    p.SetRouletteSecond(t.second);
  } else {
    p.SetWorldMapYear(t.year);
    p.SetWorldMapMonth(t.month);
    p.SetWorldMapDay(t.day);
    p.SetWorldMapHour(t.hour);
    p.SetWorldMapMinute(t.minute);
    p.SetWorldMapSecond(t.second);
  }
}

std::optional<double> EventStamp::SecondsSince(const foundation::PlayerData& player, const engine::DateTime& now) const {
  const auto stamp = Read(player);
  if (!stamp) return std::nullopt;
  // Negative when the clock stands before the stamp: a stamp 100 seconds ahead gives -100, which
  // DayHasPassed treats as not yet passed.
  return static_cast<double>(now.ToEpochSeconds() - stamp->ToEpochSeconds());
}

}  // namespace rewards
