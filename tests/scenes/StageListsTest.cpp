// The two stage lists beside the map: the grid's numbering from each button's place, its row
// recycling and scroll bar, and the row list's opening row, reward boxes and placeholders.
#include "WorldMapFixture.h"

#include <algorithm>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"
#include "foundation/LanguageManager.h"
#include "scenes/DynamicScrollList.h"
#include "scenes/DynamicScrollList_Bramwick.h"
#include "scenes/ScrollMoveParent.h"
#include "scenes/StageButton.h"
#include "scenes/StageScrollBar.h"

using engine::Json;

namespace {

// Stages of the shown buttons, in child order.
std::vector<int> Shown(const std::vector<scenes::StageButton*>& buttons) {
  // Inactive buttons are skipped and the child order is kept, not sorted. A direct comparison with
  // Range therefore also checks the order, and a test that scrolls rows around sorts the result
  // first.
  std::vector<int> out;
  for (auto* b : buttons)
    if (b->gameObject().activeSelf()) out.push_back(b->_getStageNum());
  return out;
}

// Both ends are included, so Range(9, 40) holds 32 stages; a from above to gives an empty list.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int s = from; s <= to; ++s) v.push_back(s);
  return v;
}

}  // namespace

// Each opener builds the map at a stored level, taps the list's button and lets two frames pass
// before looking the scroll up. The fixture's stage source reads the released field when it is
// asked, so a test with its own count sets it before opening a list.
class StageListsTest : public WorldMapTest {
 protected:
  scenes::DynamicScrollList& OpenGrid(int present) {
    Open(present);
    Do({{"do", "tap"}, {"name", "GridListButton"}});
    Frames(2);
    auto* g = engine::GameObject::Find("GridScroll");
    EXPECT_NE(g, nullptr);
    return *g->GetComponent<scenes::DynamicScrollList>();
  }
  scenes::DynamicScrollList_Bramwick& OpenRows(int present) {
    Open(present);
    Do({{"do", "tap"}, {"name", "RowListButton"}});
    Frames(2);
    auto* g = engine::GameObject::Find("RowScroll");
    EXPECT_NE(g, nullptr);
    return *g->GetComponent<scenes::DynamicScrollList_Bramwick>();
  }
  // The y is the content's anchored position, and a larger one brings later stages into view. The
  // one frame after it lets the list react before a test reads its buttons.
  void ScrollGrid(scenes::DynamicScrollList& list, float y) {
    auto* c = list._myViewPort.Get();
    c->SetAnchoredPosition({c->anchoredPosition().x, y});
    Frames(1);
  }
};

// Four stages stand in a row, so stage 10 lies in row 2 counted from 0, which starts with stage 9.
// The eight rows of buttons then end at stage 40.
TEST_F(StageListsTest, GridOpensOnTheNextStagesRowWithItsHighlightAndStars) {
  Player().SetLevelStartCount(3, 2);
  scenes::DynamicScrollList& list = OpenGrid(9);
  EXPECT_EQ(list.MyLevel, 10);
  EXPECT_EQ(Shown(list.Buttons()), Range(9, 40)) << "rows 2 to 9 of the grid";
  engine::GameObject* tint = list._stageButton_Tint.Get();
  ASSERT_TRUE(tint && tint->activeInHierarchy());
  EXPECT_EQ(tint->parent()->name(), "Stage_10");
  for (auto* b : list.Buttons()) {
    const int s = b->_getStageNum();
    // Of the shown stages only 9 is below 10, and it has no stored star count, so the single star
    // comes from the minimum for a cleared stage.
    if (s < 10) EXPECT_EQ(b->Stars(), "worldmap.stars.1") << "a cleared stage shows at least one star";
    else EXPECT_EQ(b->Stars(), "") << s;
    // The next stage itself can be pressed, so the limit includes 10.
    EXPECT_EQ(b->Pressable(), s <= 10) << s;
  }
}

TEST_F(StageListsTest, GridWithEveryStageClearedOpensOnTheLastStagesPageDownToTheRibbon) {
  // It opened on the row after the last stage's: a page holding only the end ribbon.
  for (const int all : {200, 30, 3}) {
    // FreshStart leaves the released field alone, so each case sets its own count before the list
    // opens.
    FreshStart();
    released = all;
    scenes::DynamicScrollList& list = OpenGrid(all);
    const engine::Rect view = engine::ui::EnsureRect(list.gameObject()).ScreenRect();
    // A rectangle counts only when it lies wholly inside the view; one unit of slack on each edge
    // absorbs rounding in the layout.
    auto inView = [&](const engine::Rect& r) {
      return r.x >= view.x - 1 && r.y >= view.y - 1 && r.x + r.width <= view.x + view.width + 1 &&
             r.y + r.height <= view.y + view.height + 1;
    };
    std::vector<int> seen;
    for (auto* b : list.Buttons())
      if (b->gameObject().activeInHierarchy() && inView(engine::ui::EnsureRect(b->gameObject()).ScreenRect()))
        seen.push_back(b->_getStageNum());
    // Recycled rows need not stand in stage order among the children, and the checks on the last
    // stage and on the unbroken run need ascending numbers.
    std::sort(seen.begin(), seen.end());
    ASSERT_FALSE(seen.empty()) << all;
    EXPECT_EQ(seen.back(), all) << "the last stage is on the page";
    // Three full rows of four are wanted where there are enough stages; with 3 released the bound
    // drops to 3.
    EXPECT_GE(seen.size(), std::min<size_t>(size_t(all), 12)) << all << ": the page is full of stages";
    EXPECT_EQ(seen, Range(seen.front(), all)) << all;
    EXPECT_TRUE(inView(list._tobeContinue.Get()->ScreenRect())) << all << ": the ribbon shows under them";
  }
}

TEST_F(StageListsTest, RowListsWallpaperCoversTheScreenUnderANotch) {
  // Centred on the rows' view, a screen-sized wallpaper stopped short of the screen's top under
  // a notch and left an edge across the list's backdrop.
  for (const int notch : {0, 200, 280}) {
    FreshStart();
    // The notch shortens the safe area and leaves its origin in place, so 280 leaves 1000 of the
    // 1280 units for the list while the wallpaper must still cover them all.
    engine::Device::SetSafeArea({0, 0, 720, float(1280 - notch)});
    OpenRows(0);
    Frames(2);
    engine::GameObject* wall = engine::GameObject::Find("WallBackground");
    ASSERT_NE(wall, nullptr);
    const engine::Rect r = engine::ui::EnsureRect(*wall).ScreenRect();
    // The wallpaper may reach past the screen on each side, so the four edges are bounds rather
    // than exact values.
    EXPECT_LE(r.x, 0) << notch;
    EXPECT_LE(r.y, 0) << notch;
    EXPECT_GE(r.x + r.width, 720) << notch;
    EXPECT_GE(r.y + r.height, 1280) << notch;
  }
  // The safe area belongs to the device and not to the list, so the full screen is put back for
  // later tests in the same process.
  engine::Device::SetSafeArea({0, 0, 720, 1280});
}

TEST_F(StageListsTest, GridIsSizedForTheReleasedStagesAndHidesTheRest) {
  released = 30;
  scenes::DynamicScrollList& list = OpenGrid(0);
  const float rowH = list.StageButtonRect.y + list.spacingY;
  // Thirty stages need 8 rows of four, the last holding two; with the 2 extra rows the content is
  // 10 row heights plus the top margin.
  EXPECT_FLOAT_EQ(list._myViewPort.Get()->sizeDelta.y, list.top + rowH * 10) << "ceil(30 / 4) + 2 rows";
  EXPECT_EQ(Shown(list.Buttons()), Range(1, 30));
  // The frame lends its size and goes; the end marker sits in the first row past stage 30.
  const engine::ui::RectTransform* frame = list._imageFrame.Get();
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->gameObject().activeSelf());
  EXPECT_EQ(frame->sizeDelta, (engine::Vec2{0, 0}));
  // The frame's own size is zero by now, so its height survives only in this copy.
  EXPECT_GT(list.copiedImageFrame_y, 0);
  const engine::ui::RectTransform* end = list._tobeContinue.Get();
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->gameObject().activeInHierarchy());
  // Stages 1 to 30 take rows 0 to 7, which makes row 8 the first free one. Positions run downwards
  // from the top, hence the minus signs.
  EXPECT_FLOAT_EQ(end->anchoredPosition().y, -list.top - rowH * 8);
}

TEST_F(StageListsTest, GridRecyclesWholeRowsAndNumbersThemFromTheirPlace) {
  scenes::DynamicScrollList& list = OpenGrid(0);
  const float rowH = list.StageButtonRect.y + list.spacingY;
  // The content's resting position is not assumed to be zero, so each scroll is measured from it.
  const float origin = list.mViewPosY;
  struct Step {
    float rows;  // scroll from the top, in rows
    int first;   // lowest stage shown
  } steps[] = {{2.5f, 9}, {3.5f, 13}, {2.2f, 9}, {0.1f, 1}, {7.5f, 29}};
  // The lowest stage is 4 times the whole rows scrolled past, plus 1: 2.5 rows give 9 and 7.5 give
  // 29. The steps go down and back up to recycle both ways, and the last one crosses seven rows in
  // a single frame.
  for (const Step& s : steps) {
    ScrollGrid(list, origin + rowH * s.rows);
    std::vector<int> shown = Shown(list.Buttons());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, Range(s.first, s.first + 31)) << "at " << s.rows << " rows";
  }
}

TEST_F(StageListsTest, GridNearItsEndRecyclesNothing) {
  released = 40;
  scenes::DynamicScrollList& list = OpenGrid(9);
  const float rowH = list.StageButtonRect.y + list.spacingY;
  // Stages 9 to 40 already reach the last released one. Moving a row down here would number it 41
  // to 44, so the buttons must stay as they are, and the unsorted comparison shows that none
  // changed place.
  ScrollGrid(list, list._myViewPort.Get()->anchoredPosition().y + rowH * 1.5f);
  EXPECT_EQ(Shown(list.Buttons()), Range(9, 40));
}

TEST_F(StageListsTest, ScrollBarFollowsTheListAndHidesFourSecondsAfterTheLastScroll) {
  scenes::DynamicScrollList& list = OpenGrid(0);
  scenes::StageScrollBar* bar = list._scrollBar.Get();
  Frames(10);
  EXPECT_FALSE(bar->Shown()) << "hidden shortly after the list opens";
  ScrollGrid(list, list.mViewPosY + 500);
  EXPECT_TRUE(bar->Shown());
  // At 60 frames a second four seconds are 240 frames. The scroll ran one, so this stops at 231
  // with the bar still up, and the next 20 carry it past the limit.
  Frames(230);
  EXPECT_TRUE(bar->Shown());
  Frames(20);
  EXPECT_FALSE(bar->Shown());
  // The handle's ends for positions past the list's ends.
  const float travel = engine::ui::EnsureRect(bar->gameObject()).size().y - bar->ScrollButton.Get()->size().y;
  // Values outside 0 to 1 must stop at an end of the travel: below 0 the handle stays at the full
  // travel, above 1 at zero.
  bar->ScrollRectValueChange(-0.5f);
  EXPECT_FLOAT_EQ(bar->HandleY(), travel);
  bar->ScrollRectValueChange(7);
  EXPECT_FLOAT_EQ(bar->HandleY(), 0);
}

TEST_F(StageListsTest, TappingAGridButtonStartsItsStage) {
  OpenGrid(9);
  // The locked stage goes first because StageNumber keeps the last stage started; after a tap on
  // stage 10 it could no longer show that nothing happened.
  Do({{"do", "tap"}, {"name", "Stage_11"}});
  EXPECT_EQ(board::StageManager::StageNumber, 0) << "a locked stage starts nothing";
  Do({{"do", "tap"}, {"name", "Stage_10"}});
  EXPECT_EQ(board::StageManager::StageNumber, 10);
}

TEST_F(StageListsTest, RowListOpensOnTheNextStageWithTheHighlight) {
  scenes::DynamicScrollList_Bramwick& list = OpenRows(40);
  engine::GameObject* tint = list.GetTintObj();
  ASSERT_TRUE(tint && tint->activeInHierarchy());
  EXPECT_EQ(tint->parent()->name(), "Stage_41");
  // Consecutive stages from row to row, with no gap and no repeat.
  std::set<int> seen;
  for (auto* row : list.RowsTopFirst())
    for (auto& h : row->buttonList)
      if (auto* b = h.Get(); b && b->gameObject().activeInHierarchy()) EXPECT_TRUE(seen.insert(b->_getStageNum()).second);
  ASSERT_FALSE(seen.empty());
  // The insertions above rule out repeats, so a span equal to the count rules out gaps: stages 38
  // to 45 would give 45 - 38 + 1 = 8 for eight buttons.
  EXPECT_EQ(*seen.rbegin() - *seen.begin() + 1, static_cast<int>(seen.size()));
  EXPECT_TRUE(seen.count(41));
}

TEST_F(StageListsTest, RowListHangsRewardBoxesOnUnclearedMultiplesOfFifteen) {
  scenes::DynamicScrollList_Bramwick& list = OpenRows(20);
  // The rows are walked anew on each call, so the same lambda gives the boxes before and after the
  // reset.
  auto boxes = [&] {
    std::set<int> out;
    for (auto* row : list.RowsTopFirst())
      for (auto& h : row->buttonList)
        if (auto* b = h.Get(); b && b->RewardBox()) out.insert(b->_getStageNum());
    return out;
  };
  std::set<int> with = boxes();
  EXPECT_FALSE(with.count(15)) << "cleared";
  EXPECT_TRUE(with.count(30));
  for (int s : with) EXPECT_EQ(s % 15, 0) << s;
  // The new level is stored before ResettingButton runs, so that the rows are set up again with
  // stage 30 counted as cleared.
  Player().SetPresentLevel(30);
  list.ResettingButton();
  Frames(1);
  EXPECT_FALSE(boxes().count(30)) << "once cleared, the box goes back to the pool";
}

TEST_F(StageListsTest, RowsPastTheLastReleasedStageShowPlaceholders) {
  released = 20;
  scenes::DynamicScrollList_Bramwick& list = OpenRows(0);
  int placeholders = 0, past = 0;
  for (auto* row : list.RowsTopFirst()) {
    if (!row->gameObject().activeSelf()) continue;
    for (auto& h : row->buttonList) {
      auto* b = h.Get();
      if (b->_getStageNum() <= 20) continue;
      ++past;
      EXPECT_FALSE(b->gameObject().activeSelf()) << b->_getStageNum();
    }
    // The first DecoButtonTotalCount entries are the row's own decorations. Those after them stand
    // in for stage buttons, so only they are counted.
    for (size_t i = row->DecoButtonTotalCount; i < row->DecoButton.size(); ++i)
      if (row->DecoButton[i].Get()->activeSelf()) ++placeholders;
  }
  // Without this, a list that never reached stage 21 would pass the next check with 0 equal to 0.
  EXPECT_GT(past, 0);
  EXPECT_EQ(placeholders, past) << "one placeholder in every slot past the end";
}

TEST_F(StageListsTest, EachRowDecorationMovesAsItsKind) {
  scenes::DynamicScrollList_Bramwick& list = OpenRows(0);
  int seen = 0;
  for (auto* row : list.RowsTopFirst())
    for (int i = 0; i < row->DecoButtonTotalCount; ++i) {
      engine::GameObject* deco = row->DecoButton[static_cast<size_t>(i)].Get();
      auto* animator = deco->GetComponent<engine::Animator>();
      ASSERT_NE(animator, nullptr);
      const std::string picture = deco->GetComponent<engine::ui::UIImage>()->sprite;
      // The second picture moves as the second kind wherever it stands; the others as the slot says.
      int slotKind = 0;
      // This finds the slot of decoration i by counting only slots that are not stage buttons. For
      // slots Button, A, Button, B, decoration 0 gets the kind A and decoration 1 the kind B. The
      // count moves on only for a decoration, since the first condition cuts the second short.
      for (size_t k = 0, d = 0; k < row->myButtons.size(); ++k)
        if (row->myButtons[k] != scenes::ButtonKined::Button && static_cast<int>(d++) == i)
          slotKind = static_cast<int>(row->myButtons[k]);
      // The picture is asked first because it overrides the slot.
      const int kind = picture == list.GetDecoImage(1) ? 2 : slotKind;
      EXPECT_EQ(animator->GetInteger("Kind"), kind) << picture;
      ++seen;
    }
  EXPECT_GT(seen, 0);
}

TEST_F(StageListsTest, RowListsBannerEndArtAndCloseButtonKeepOffTheStagesAndStarsAroundThem) {
  // The banner opens the list over the next stage's row with the cleared rows above it; with
  // every stage cleared the end art follows the last row. The close button stands over the list
  // in the corner.
  struct Case {
    int present, released;
    const char* what;
  };
  for (const Case& c : {Case{99, 1000, "stage 100 next"}, Case{200, 200, "every stage cleared"}}) {
    FreshStart();
    released = c.released;
    // The formula gives each cleared stage one to three stars, so star pictures of each width are
    // there to be overlapped.
    for (int s = 1; s <= c.present; ++s) Player().SetLevelStartCount(s, 1 + s % 3);
    scenes::DynamicScrollList_Bramwick& list = OpenRows(c.present);
    std::vector<std::pair<std::string, engine::Rect>> art;
    // Not every piece of art is up in both cases; absent or hidden ones are left out, and the
    // check below makes sure that some remain.
    for (const char* name : {"CrossBanner", "Ribbon", "ToBeContinuedTop", "CloseRowList"})
      if (engine::GameObject* g = engine::GameObject::Find(name); g && g->activeInHierarchy())
        art.emplace_back(name, engine::ui::EnsureRect(*g).ScreenRect());
    ASSERT_FALSE(art.empty()) << c.what;
    int looked = 0;
    for (auto* row : list.RowsTopFirst()) {
      if (!row->gameObject().activeInHierarchy()) continue;
      for (auto& h : row->buttonList) {
        auto* b = h.Get();
        if (!b || !b->gameObject().activeInHierarchy()) continue;
        ++looked;
        std::vector<engine::Rect> parts{engine::ui::EnsureRect(b->gameObject()).ScreenRect()};
        if (engine::GameObject* stars = b->gameObject().FindChild("Stars", false); stars && stars->activeInHierarchy())
          parts.push_back(engine::ui::EnsureRect(*stars).ScreenRect());
        for (const auto& [name, r] : art)
          for (const engine::Rect& p : parts) {
            // The overlap on an axis is the nearer right edge minus the further left edge,
            // negative when the two lie apart. Both axes must exceed one unit, so art that merely
            // touches a button passes.
            const float w = std::min(r.x + r.width, p.x + p.width) - std::max(r.x, p.x);
            const float hgt = std::min(r.y + r.height, p.y + p.height) - std::max(r.y, p.y);
            EXPECT_FALSE(w > 1 && hgt > 1) << c.what << ": " << name << " over stage " << b->_getStageNum();
          }
      }
    }
    EXPECT_GT(looked, 6) << c.what;
  }
}

TEST_F(StageListsTest, BothListsSayMoreStagesAreComingInThePlayersLanguage) {
  // Language 6 is Russian; the grid's end ribbon once kept its English words in every language.
  struct Case {
    const char* list;
    const char* button;
  };
  for (const Case& c : {Case{"GridScroll", "GridListButton"}, Case{"RowScroll", "RowListButton"}}) {
    FreshStart();
    released = 200;
    for (int s = 1; s <= 200; ++s) Player().SetLevelStartCount(s, 1);
    Open(200);
    ASSERT_NE(foundation::LanguageManager::GetInstance(), nullptr);
    // The language changes after the map is built and before the list is tapped open, so the label
    // is read from a list opened in Russian.
    foundation::LanguageManager::GetInstance()->SetLanguage(6);
    Do({{"do", "tap"}, {"name", c.button}});
    Frames(2);
    engine::GameObject* list = engine::GameObject::Find(c.list);
    ASSERT_NE(list, nullptr) << c.list;
    // Both lists have a child of this name, so it is looked up beneath the list under test and not
    // in the whole scene.
    engine::GameObject* end = list->FindChild("ToBeContinued", true);
    ASSERT_NE(end, nullptr) << c.list;
    engine::GameObject* text = end->FindChild("Text", true);
    ASSERT_NE(text, nullptr) << c.list;
    EXPECT_EQ(text->GetComponent<engine::ui::UIText>()->text, "СКОРО НОВЫЕ УРОВНИ") << c.list;
  }
}
