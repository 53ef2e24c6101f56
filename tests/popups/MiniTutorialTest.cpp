// The mini tutorials and the tutorial list, opened as the player opens them (the host's
// mini-tutorial opener by number, the "more" button, the back key): every demonstration opens,
// plays its pass on the demo board and closes, holding the board meanwhile; a number past the list
// opens nothing; the time bomb counts; the list switches demonstrations; auto-play closes at once.
#include <string>

#include "StageFlowFixture.h"
#include "blocks/BlockManager.h"
#include "editor/EditorAutoModeControll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UIText.h"
#include "popups/MiniTutorialPopup.h"
#include "popups/TutoAnimController.h"
#include "popups/TutoDemoBoard.h"
#include "popups/TutorialPopup.h"

namespace {

using engine::Driver;
using engine::Json;
using popups::TutoAnimController;

class MiniTutorialTest : public StageFlowTest {
 protected:
  void SetUp() override {
    StageFlowTest::SetUp();
    LoadStage(2);
    Do({{"do", "until"}, {"state", "WAITUSERINPUT"}, {"timeout", 20}});
    // Whatever the stage opened with (its mission guide) is closed first.
    for (int i = 0; i < 4 && !Popups().empty(); ++i) {
      Do({{"do", "key"}, {"key", "back"}});
      Seconds(0.6);
    }
  }
  Json Popups() { return Dump()["popups"]; }
  bool HasPopup(const std::string& cls) {
    for (const Json& p : Popups())
      if (p.value("class", std::string()) == cls) return true;
    return false;
  }
  TutoAnimController* Demo() {
    for (auto* c : engine::Runtime::Get().FindObjectsOfType<TutoAnimController>()) return c;
    return nullptr;
  }
  bool SwapAble() { return blocks::BlockManager::GetInstance()->IsSwapAble; }
  // The back key closes the top popup once the host's half-second wait is over.
  void Back() {
    Seconds(0.6);
    Do({{"do", "key"}, {"key", "back"}});
    Seconds(1.0);
  }
};

TEST_F(MiniTutorialTest, EveryDemonstrationOpensPlaysItsPassAndCloses) {
  ASSERT_TRUE(Popups().empty()) << Popups().dump();
  for (int n = 0; n < TutoAnimController::kCount; ++n) {
    SCOPED_TRACE("demonstration " + std::to_string(n));
    ASSERT_TRUE(Do({{"do", "minitutorial"}, {"num", n}})["opened"].get<bool>());
    ASSERT_TRUE(HasPopup("MiniTutorialPopup")) << Popups().dump();
    TutoAnimController* demo = Demo();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->Trigger(), "Tutorial" + std::to_string(n));
    EXPECT_EQ(demo->TutorialText.Get()->term(), TutoAnimController::TermOf(n));
    EXPECT_FALSE(SwapAble()) << "the board was free under the popup";
    Driver::RunUntil([demo] { return demo->Loops() >= 1; }, 15.f);
    EXPECT_GE(demo->Loops(), 1) << "the demonstration never finished a pass";
    EXPECT_GE(demo->demoBoard.Get()->StepsRun(), 1);
    Back();
    EXPECT_FALSE(HasPopup("MiniTutorialPopup"));
    EXPECT_TRUE(SwapAble()) << "the board stayed held after the popup closed";
  }
}

TEST_F(MiniTutorialTest, NumbersPastTheListOpenNothingAndBadNumbersAreRefused) {
  EXPECT_FALSE(Do({{"do", "minitutorial"}, {"num", TutoAnimController::kCount}})["opened"].get<bool>());
  EXPECT_TRUE(Popups().empty());
  EXPECT_NE(Refusal({{"do", "minitutorial"}, {"num", -1}}), "");
  EXPECT_NE(Refusal({{"do", "minitutorial"}, {"num", "3"}}), "");
  EXPECT_NE(Refusal({{"do", "minitutorial"}, {"num", 2.5}}), "");
  EXPECT_NE(Refusal({{"do", "minitutorial"}}), "");
}

// Both gear demonstrations explain the gear; numbers outside the table name no term.
TEST_F(MiniTutorialTest, TermsFollowTheTable) {
  EXPECT_EQ(TutoAnimController::TermOf(0), "3Match");
  EXPECT_EQ(TutoAnimController::TermOf(31), "TimeBomb_Ice");
  EXPECT_EQ(TutoAnimController::TermOf(33), "Gear");
  EXPECT_EQ(TutoAnimController::TermOf(34), "Gear");
  EXPECT_EQ(TutoAnimController::TermOf(35), "");
  EXPECT_EQ(TutoAnimController::TermOf(-1), "");
}

// The time bomb shows its start count at the start of every pass and one less after the move.
TEST_F(MiniTutorialTest, TheTimeBombCountsDownOnEveryPass) {
  Do({{"do", "minitutorial"}, {"num", 31}});
  TutoAnimController* demo = Demo();
  ASSERT_NE(demo, nullptr);
  Seconds(0.2);
  ASSERT_NE(demo->TimeBombText.Get(), nullptr);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    EXPECT_EQ(demo->TimeBombText.Get()->text, std::to_string(demo->TimeBombTurn));
    const int loops = demo->Loops();
    Driver::RunUntil([demo] { return demo->TimeBombText.Get()->text != std::to_string(demo->TimeBombTurn); }, 5.f);
    EXPECT_EQ(demo->TimeBombText.Get()->text, std::to_string(demo->TimeBombTurn - 1));
    Driver::RunUntil([demo, loops] { return demo->Loops() > loops; }, 5.f);
    Seconds(0.1);
  }
}

// The "more" button closes the mini tutorial and opens the list; switching entries of the list
// hides the old entry's frame and shows the new one's, with its term and demonstration.
TEST_F(MiniTutorialTest, TheMoreButtonOpensTheListWhoseEntriesSwitchDemonstrations) {
  Do({{"do", "minitutorial"}, {"num", 5}});
  Seconds(0.5);
  Do({{"do", "tap"}, {"name", "MoreButton"}});
  Seconds(1.0);
  ASSERT_TRUE(HasPopup("TutorialPopup")) << Popups().dump();
  EXPECT_FALSE(HasPopup("MiniTutorialPopup"));
  EXPECT_FALSE(SwapAble());
  auto* list = engine::Runtime::Get().FindObjectOfType<popups::TutorialPopup>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Selected(), 0);
  Do({{"do", "tap"}, {"name", "Tutorial9"}});
  EXPECT_EQ(list->Selected(), 9);
  EXPECT_EQ(list->demo.Get()->Trigger(), "Tutorial9");
  EXPECT_EQ(list->_tutorialInfo.Get()->term(), "Box");
  EXPECT_FALSE(engine::GameObject::Find("Tutorial0")->transform().Find("Chosen")->gameObject().activeSelf());
  EXPECT_TRUE(engine::GameObject::Find("Tutorial9")->transform().Find("Chosen")->gameObject().activeSelf());
  Back();
  EXPECT_FALSE(HasPopup("TutorialPopup"));
  EXPECT_TRUE(SwapAble());
}

TEST_F(MiniTutorialTest, DuringAutoPlayAMiniTutorialClosesAtOnceAndLeavesSwappingOn) {
  editor::EditorAutoModeControll::_isAutoMode = true;
  Do({{"do", "minitutorial"}, {"num", 0}});
  Seconds(1.0);
  editor::EditorAutoModeControll::_isAutoMode = false;
  EXPECT_FALSE(HasPopup("MiniTutorialPopup"));
  EXPECT_TRUE(SwapAble());
}

}  // namespace
