/*
 * Applies the gifts straight to the player state it is given and leaves sounds and popups to the
 * caller. For a page, PageCoinAvailable compares the stored date with now, and TakePageCoin asks
 * it before writing the date and the gold together.
 */
#include "rewards/DailyGifts.h"

#include "foundation/PlayerData.h"
#include "foundation/TimeChecker.h"

namespace rewards {

namespace {

struct Date {
  int year, month, day;
};

Date Stored(const foundation::PlayerData& p, DailyGifts::Page page) {
  if (page == DailyGifts::Page::Channel) return {p.FaceBookYear(), p.FaceBookMonth(), p.FaceBookDay()};
  return {p.MoreGameYear(), p.MoreGameMonth(), p.MoreGameDay()};
}

}  // namespace

bool DailyGifts::PageCoinAvailable(const foundation::PlayerData& player, Page page, const engine::DateTime& now) {
  const Date d = Stored(player, page);
  // Three zeros mean never taken and are answered here, since they make no calendar date for the
  // checker.
  if (d.year == 0 && d.month == 0 && d.day == 0) return true;
  // Only fills the checker's last parameter; its value is not used.
  int sum = 0;
  return foundation::TimeChecker::DailyTimeChecker(now, d.year, d.month, d.day, sum);
}

int DailyGifts::TakePageCoin(foundation::PlayerData& p, Page page, const engine::DateTime& now) {
  if (!PageCoinAvailable(p, page, now)) return 0;
  if (page == Page::Channel) {
    p.SetFaceBookYear(now.year);
    p.SetFaceBookMonth(now.month);
    p.SetFaceBookDay(now.day);
  } else {
    p.SetMoreGameYear(now.year);
    p.SetMoreGameMonth(now.month);
    p.SetMoreGameDay(now.day);
  }
  p.SetGold(p.Gold() + kPageCoins);
  return kPageCoins;
}

bool DailyGifts::TakeReturnBonus(foundation::PlayerData& p) {
  // Only a stored 1 counts as taken; the mark is set before the gifts are added.
  if (p.ReturnBonus() == 1) return false;
  p.SetReturnBonus(1);
  p.SetGold(p.Gold() + kReturnCoins);
  p.SetItemHammer(p.ItemHammer() + 1);
  p.SetItemBomb(p.ItemBomb() + 1);
  p.SetItemCross(p.ItemCross() + 1);
  p.SetItemColor(p.ItemColor() + 1);
  return true;
}

// Keeps no mark or date, so each call grants again; any limit is up to the caller.
void DailyGifts::GrantRewardItems(foundation::PlayerData& p) {
  p.SetItemHammer(p.ItemHammer() + 3);
  p.SetItemColor(p.ItemColor() + 3);
  p.SetItemCross(p.ItemCross() + 3);
  p.SetItemBomb(p.ItemBomb() + 3);
}

}  // namespace rewards
