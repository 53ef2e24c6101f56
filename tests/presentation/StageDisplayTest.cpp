// The in-stage display as the player reads it, through the driver's "ui_stage" section.
#include "PresentationFixture.h"
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "foundation/DataContainer.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/StageManager.h"
#include "foundation/SoundManager.h"
#include "presentation/GameUI.h"

namespace {

// Drives the play scene through driver commands, calls the display's setters directly, then reads
// the result from the dump or from the scene's objects. A test loads a stage first, because the
// display is looked up in the running scene and used without a null check. Reading the dump steps
// a frame, so a value is judged as it stands after the display has had its turn, not at the moment
// of the call. Tests that change the language, the safe area or the screen size set them back
// before they end.
class StageDisplayTest : public PresentationTest {
 protected:
  // Looked up anew on each call, so no pointer is carried over from one loaded scene to another.
  // Null without a display in the scene, and callers dereference it directly.
  presentation::GameUI* Ui() { return engine::Runtime::Get().FindObjectOfType<presentation::GameUI>(); }
  // Each call costs one frame, which tests that count frames must reckon in.
  engine::Json Shown() {
    Frames(1);
    return Dump()["ui_stage"];
  }
};

TEST_F(StageDisplayTest, ShowsTheStageAsItStarts) {
  Load(1);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}});
  engine::Json ui = Shown();
  // The moves and the mission count expected below come from the stage's own record, so retuning
  // the stage does not break them.
  const auto* rec = foundation::DataContainer::GetInstance()->GetMapDataOrNULL(1);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(ui["stage"], "Stage 1");
  EXPECT_EQ(ui["moves"], std::to_string(rec->moveCount));
  EXPECT_EQ(ui["score"], "0");
  // Compares the whole array, so it also requires that stage 1 shows exactly one mission.
  EXPECT_EQ(ui["missions"], engine::Json::array({std::to_string(rec->Missions().at(0).count)}));
  EXPECT_EQ(ui["items"], engine::Json::array({"3", "3", "3", "3"}));
  EXPECT_EQ(ui["stars"], engine::Json::array({false, false, false}));
  // The stage's title follows the player's language, as the rest of the display does.
  engine::ui::Localize::SetLanguageNumber(5);
  EXPECT_EQ(Shown()["stage"], "Livello 1");
  engine::ui::Localize::SetLanguageNumber(1);
  EXPECT_EQ(Shown()["stage"], "Stage 1");
}

// The clear ceremony's hint that a tap skips the bonus reads in the player's language, as every
// other label of the display does.
TEST_F(StageDisplayTest, TheSkipHintReadsInThePlayersLanguage) {
  Load(1);
  Frames(2);
  Ui()->SetSkipText(true);
  Frames(1);
  engine::GameObject* hint = engine::GameObject::Find("SkipText");
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->activeInHierarchy());
  // The same label is kept through both language changes below, so its text must be rewritten in
  // place rather than on a replacement object.
  const auto* label = hint->GetComponent<engine::ui::UIText>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Tap to skip");
  engine::ui::Localize::SetLanguageNumber(16);
  Frames(1);
  EXPECT_EQ(label->text, "اضغط للتخطي");
  engine::ui::Localize::SetLanguageNumber(1);
  Frames(1);
  EXPECT_EQ(label->text, "Tap to skip");
}

// Zero shows as a plus, any other count as its digits, with 10 covering two digits.
TEST_F(StageDisplayTest, BoosterCountsOfNoneShowAPlus) {
  Load(1);
  Frames(2);
  struct Case {
    int counts[4];
    const char* shown[4];
  } cases[] = {{{0, 2, 0, 5}, {"+", "2", "+", "5"}}, {{1, 0, 10, 0}, {"1", "+", "10", "+"}}};
  for (const auto& c : cases) {
    // The second case overwrites the first without a reload, so slots change both ways: slot 0
    // goes from a plus to 1, slot 1 from 2 to a plus.
    Ui()->SetItemCount(c.counts[0], c.counts[1], c.counts[2], c.counts[3]);
    engine::Json items = Shown()["items"];
    for (int i = 0; i < 4; ++i) EXPECT_EQ(items[static_cast<size_t>(i)], c.shown[i]) << i;
  }
}

TEST_F(StageDisplayTest, AFinishedMissionShowsItsCheckInsteadOfZero) {
  Load(1);
  Frames(2);
  // The first argument is the mission slot counted from 0, the second what is left to collect.
  Ui()->SetMissionCount(0, 1);
  EXPECT_EQ(Shown()["missions"], engine::Json::array({"1"}));
  Ui()->SetMissionCount(0, 0);
  EXPECT_EQ(Shown()["missions"], engine::Json::array({"done"}));
  // A new picture for the slot brings its count back.
  Ui()->SetMissionImage(0, "mission.NORMAL.RED");
  Ui()->SetMissionCount(0, 4);
  EXPECT_EQ(Shown()["missions"], engine::Json::array({"4"}));
}

TEST_F(StageDisplayTest, AClearedTestPlayHidesMovesScoreAndMissions) {
  Load(1);
  Frames(2);
  Ui()->SetActiceFalse();
  engine::Json ui = Shown();
  // Hidden numbers read as empty strings while the missions' array loses its entries; the stage's
  // title stays.
  EXPECT_EQ(ui["moves"], "");
  EXPECT_EQ(ui["score"], "");
  EXPECT_TRUE(ui["missions"].empty());
  EXPECT_EQ(ui["stage"], "Stage 1");
}

TEST_F(StageDisplayTest, AStarReachedLightsWithASparkleAndItsSound) {
  Load(1);
  Frames(2);
  auto* sm = foundation::SoundManager::GetInstance();
  ASSERT_NE(sm, nullptr);
  // The result is dropped on purpose: clips played while the stage loaded must not count towards
  // the single one expected below.
  sm->TakePlayedClips();
  // Stars count from 0, so this lights the middle one.
  Ui()->StarOn(1);
  Ui()->StarOn(5);  // no such star
  EXPECT_EQ(Shown()["stars"], engine::Json::array({false, true, false}));
  auto played = sm->TakePlayedClips();
  // Exactly one clip for two calls: the call for star 5 must stay silent as well as light nothing.
  EXPECT_EQ(std::count(played.begin(), played.end(), "GetStarInPlay"), 1);
  EXPECT_NE(engine::GameObject::Find("Sparkle"), nullptr);
  Frames(40);
  EXPECT_EQ(engine::GameObject::Find("Sparkle"), nullptr);
}

TEST_F(StageDisplayTest, FlightsLandOnTheMissionSlotAsSeen) {
  Load(1);
  Frames(3);
  auto* ui = Ui();
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  // The slot sits in the top band of the screen, above the board.
  const engine::Vec3 screen = cam->WorldToScreenPoint(ui->GetMissionTransform(0));
  // Screen y grows upwards, so the top band is everything above 1280 * 0.8 = 1024 pixels.
  EXPECT_GT(screen.y, 1280 * 0.8f);
  EXPECT_GT(screen.x, 0);
  EXPECT_LT(screen.x, 720);
  // The camera glides to another sub-map: the landing point follows it in the world and stays
  // under the slot on the screen; a notch that pushes the panel down moves it with the panel.
  struct Case {
    const char* what;
    engine::Vec3 cameraMove;
    float notch;
  } cases[] = {{"camera moved", {3.f, -2.f, 0}, 0}, {"camera moved again", {-1.f, 4.f, 0}, 0},
               {"notch", {0, 0, 0}, 120}, {"notch and camera", {2.f, 1.f, 0}, 200}};
  engine::Vec3 seen = screen;
  // The cases build on each other: the camera is never put back, so it stands 3, then 2, then 2,
  // then 4 units right of its start. Each case is measured against the screen point the one before
  // it left.
  for (const Case& c : cases) {
    // Must be read before the camera moves, as the world point to compare with afterwards.
    const engine::Vec3 world = ui->GetMissionTransform(0);
    cam->transform().SetPosition(cam->transform().position() + c.cameraMove);
    // A notch shortens the safe area from the top: 120 leaves a height of 1160, 200 leaves 1080.
    if (c.notch > 0) engine::Device::SetSafeArea({0, 0, 720, 1280 - c.notch});
    Frames(1);
    const engine::Vec3 now = cam->WorldToScreenPoint(ui->GetMissionTransform(0));
    // Skipped for the case where only the notch changes, since the camera then gives the point no
    // reason to move sideways.
    if (c.cameraMove.x != 0) EXPECT_NE(ui->GetMissionTransform(0).x, world.x) << c.what;
    EXPECT_NEAR(now.x, seen.x, 0.5f) << c.what;
    // The last case starts with the 120 notch already in place, so the safe area loses only 80
    // more pixels, and the slot must drop by more than 200 * 0.25 = 50 of them.
    if (c.notch > 0) EXPECT_LT(now.y, seen.y - c.notch * 0.25f) << c.what;
    else EXPECT_NEAR(now.y, seen.y, 0.5f) << c.what;
    seen = now;
  }
  // The full safe area returns first, so the sizes below are tried without a notch.
  engine::Device::SetSafeArea({0, 0, 720, 1280});
  // A new screen alone (no new safe area) puts the slot elsewhere on the screen: the landing
  // point goes with it.
  engine::GameObject* slot = engine::GameObject::Find("Mission0");
  engine::GameObject* icon = slot ? slot->FindChild("Icon", false) : nullptr;
  ASSERT_NE(icon, nullptr);
  // Taller, then wider, then the fixture's own size, which checks the way back and also restores
  // it.
  for (engine::Vec2 size : {engine::Vec2{720, 1560}, engine::Vec2{960, 1280}, engine::Vec2{720, 1280}}) {
    engine::Device::SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    Frames(1);
    // The icon's laid-out rectangle is the reference: the landing point, projected through the
    // camera, must hit its centre within half a pixel.
    const engine::Vec2 at = engine::ui::EnsureRect(*icon).ScreenRect().Center();
    const engine::Vec3 now = cam->WorldToScreenPoint(ui->GetMissionTransform(0));
    EXPECT_NEAR(now.x, at.x, 0.5f) << size.x << "x" << size.y;
    EXPECT_NEAR(now.y, at.y, 0.5f) << size.x << "x" << size.y;
  }
}

TEST_F(StageDisplayTest, TheFiveMovesWarningPulsesTheMovesAndBringsThePlayItemButtonOnce) {
  Load(1);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}});
  engine::Json ui = Shown();
  EXPECT_FALSE(ui["movesWarning"]);
  EXPECT_EQ(ui["playItem"], -1) << "hidden until the stage first offers it";
  // Six moves left; the move made brings the count to five.
  board::StageManager::GetInstance()->PreMoveCount = 6;
  // The board's own hint supplies a swap that is sure to be accepted, whatever pieces the stage
  // dealt.
  auto hint = blocks::BlockManager::GetInstance()->HintCheck();
  ASSERT_TRUE(hint.has_value());
  const board::CellPos at = hint->moveBlock.Get()->GetTile()->Matrix();
  Do({{"do", "swap"}, {"x", at.x}, {"y", at.y}, {"dir", std::string(ToString(hint->moveBlockDirection))}});
  // Lets the swap get under way first; otherwise the wait below could be met by the state the
  // board was already in.
  Frames(3);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}, {"timeout", 30}});
  Frames(2);
  ui = Shown();
  EXPECT_TRUE(ui["movesWarning"]);
  // -1 stands for a hidden button, so any value from 0 up means it shows.
  EXPECT_GE(ui["playItem"].get<int>(), 0);
  EXPECT_EQ(Ui()->CountRequests("ShowFiveCountPopup"), 1);
  Do({{"do", "seconds"}, {"s", 1.5}});
  ui = Shown();
  EXPECT_FALSE(ui["movesWarning"]) << "the pulse ends";
  EXPECT_GE(ui["playItem"].get<int>(), 0) << "the button stays";
  // A second warning only forwards the popup.
  const int shows = Ui()->rewardButtonShows;
  Ui()->ShowFiveCountPopup();
  EXPECT_EQ(Ui()->rewardButtonShows, shows);
  EXPECT_EQ(Ui()->CountRequests("ShowFiveCountPopup"), 2);
}

TEST_F(StageDisplayTest, ThePlayItemButtonShowsAfterTheFirstSettledMoveAndAWinFadesTheBoostersAway) {
  Load(1);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}});
  EXPECT_TRUE(Shown()["boosters"]);
  // Called directly in place of a settled move, so no swap has to be played here.
  Ui()->ShowReward_PlayAdButton();
  Do({{"do", "seconds"}, {"s", 0.5}});
  EXPECT_GE(Shown()["playItem"].get<int>(), 0);
  Ui()->GameClear();
  Frames(1);
  EXPECT_FALSE(Shown()["boosters"]) << "fading, they take no more presses";
  Do({{"do", "seconds"}, {"s", 0.5}});
  EXPECT_EQ(engine::GameObject::Find("BoosterRow"), nullptr) << "faded out and switched off";
  EXPECT_EQ(Shown()["playItem"], -1);
}

TEST_F(StageDisplayTest, TheStarMarksSitOnTheScoreBarWhereTheBarReachesThem) {
  Load(1);
  Frames(2);
  // A missing object fails the test by name and yields an empty rectangle instead of a null
  // dereference.
  auto rect = [](const char* name) {
    engine::GameObject* g = engine::GameObject::Find(name);
    EXPECT_NE(g, nullptr) << name;
    return g ? engine::ui::EnsureRect(*g).ScreenRect() : engine::Rect{};
  };
  const engine::Rect bar = rect("ScoreBar");
  const char* stars[3] = {"Star0", "Star1", "Star2"};
  for (int i = 0; i < 3; ++i) {
    const engine::Rect star = rect(stars[i]);
    // The star's place as a share of the bar's width: a centre 50 pixels into a bar 200 wide gives
    // 0.25. The tolerance of 0.01 is thus one hundredth of the bar.
    const float at = (star.Center().x - bar.x) / bar.width;
    EXPECT_NEAR(at, presentation::GameUI::kStarMarks[static_cast<size_t>(i)], 0.01f) << stars[i];
    EXPECT_NEAR(star.Center().y, bar.Center().y, 1.f) << stars[i];
  }
}

}  // namespace

// The display at rest looks at nothing: each value the stage rules set must still show on the
// next frame, whichever setter wrote it and however long the display had been at rest.
TEST_F(StageDisplayTest, EveryValueTheStageRulesSetShowsOnTheNextFrameAfterARest) {
  Load(1);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}});
  // Reads the bar from the scene itself. The -1 for a missing bar or image can never equal the 0.5
  // looked for, and 0.5 is exact in a float, so plain equality holds.
  auto fill = [] {
    engine::GameObject* bar = engine::GameObject::Find("ScoreBar");
    auto* img = bar ? bar->GetComponent<engine::ui::UIImage>() : nullptr;
    return img ? img->fillAmount() : -1.f;
  };
  using presentation::GameUI;
  // One setter and the test for its effect, which must be false before the call and true after it.
  struct Step {
    const char* what;
    std::function<void(GameUI&)> set;
    std::function<bool(const engine::Json&)> shows;
    int frames = 1;  // the warning's clip enters its state on the frame after its trigger
  };
  // Ignores the dump and looks for the object in the scene, so an earlier sparkle must be gone
  // before the next step that uses it.
  auto sparkle = [](const engine::Json&) { return engine::GameObject::Find("Sparkle") != nullptr; };
  // The order matters, as all steps share one stage. The mission count of 9 is covered by the
  // check and brought back by the new picture; the outline must be on before it can go off; hiding
  // comes last because it empties the moves and missions.
  const std::vector<Step> steps{
      {"added moves' stars", [](GameUI& g) { g.MoveStarOn(); }, sparkle},
      {"mission sparkle", [](GameUI& g) { g.ShowParticle_Mission(0); }, sparkle},
      {"score", [](GameUI& g) { g.SetScore(1234); }, [](const engine::Json& j) { return j["score"] == "1234"; }},
      {"moves", [](GameUI& g) { g.SetMoveCount(7); }, [](const engine::Json& j) { return j["moves"] == "7"; }},
      {"stage", [](GameUI& g) { g.SetStageNumber(42); }, [](const engine::Json& j) { return j["stage"] == "Stage 42"; }},
      {"mission count", [](GameUI& g) { g.SetMissionCount(0, 9); },
       [](const engine::Json& j) { return j["missions"] == engine::Json::array({"9"}); }},
      {"mission check", [](GameUI& g) { g.SetMissionCheck(0); },
       [](const engine::Json& j) { return j["missions"] == engine::Json::array({"done"}); }},
      {"mission picture", [](GameUI& g) { g.SetMissionImage(0, "mission.NORMAL.RED"); },
       [](const engine::Json& j) { return j["missions"] == engine::Json::array({"9"}); }},
      {"booster counts", [](GameUI& g) { g.SetItemCount(1, 0, 2, 3); },
       [](const engine::Json& j) { return j["items"] == engine::Json::array({"1", "+", "2", "3"}); }},
      {"star", [](GameUI& g) { g.StarOn(2); },
       [](const engine::Json& j) { return j["stars"] == engine::Json::array({false, false, true}); }},
      {"outline on", [](GameUI& g) { g.OnItemOutline(2); }, [](const engine::Json& j) { return j["outline"] == 2; }},
      {"outline off", [](GameUI& g) { g.OffItemOutline(); }, [](const engine::Json& j) { return j["outline"] == -1; }},
      {"score bar", [](GameUI& g) { g.SetScoreBar(0.5f); }, [&](const engine::Json&) { return fill() == 0.5f; }},
      {"skip text", [](GameUI& g) { g.SetSkipText(true); },
       [](const engine::Json&) { return engine::GameObject::Find("SkipText") != nullptr; }},
      {"five moves", [](GameUI& g) { g.ShowFiveCountPopup(); }, [](const engine::Json& j) { return j["movesWarning"] == true; }, 2},
      {"hidden", [](GameUI& g) { g.SetActiceFalse(); },
       [](const engine::Json& j) { return j["moves"] == "" && j["missions"].empty(); }},
  };
  for (const Step& s : steps) {
    Frames(45);  // long enough for the last sparkle to go
    const engine::Json before = Shown();
    // Stops the whole run, because a step whose effect already shows would pass even if its setter
    // did nothing.
    ASSERT_FALSE(s.shows(before)) << s.what << " shows before it was set";
    s.set(*Ui());
    // Reading the dump steps the last frame itself: a step of 1 frame waits 0 here, the warning's
    // 2 waits 1.
    Frames(s.frames - 1);
    const engine::Json after = Shown();
    EXPECT_TRUE(s.shows(after)) << s.what << ": " << after.dump();
  }
}
