// The small effect pieces: the hint arrow, the clip sound table, the lava slide, the board shake,
// the floating score's tint, the particle table's search and the double colour bomb's halves.
#include <cmath>

#include "PresentationFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundManager.h"
#include "presentation/AnimTint.h"
#include "presentation/AnimationListener.h"
#include "engine/core/Camera.h"
#include "presentation/CameraShake.h"
#include "presentation/CameraWork.h"
#include "presentation/DoubleRainbowPart.h"
#include "presentation/LavaController.h"
#include "presentation/ParticleManager.h"
#include "presentation/PresentationPrefabs.h"
#include "presentation/RewardAdsGetItem.h"
#include "presentation/ScoreMovement.h"

namespace {

using presentation::AnimationListener;

// Drives the small effect components one at a time, on objects built by hand and without loading a
// stage. A test sets a component's fields, calls it directly or steps the runtime frame by frame,
// then reads back transforms, renderer colours, sorting orders or curve values. Some state
// outlives a single object: the particle table survives a runtime reset, the sound manager keeps a
// list of played clips, and the camera move's flag and callback are static. Tests touching the
// last two therefore drain the list first, put a changed clip field back, or clear the callback
// before returning.
class EffectPiecesTest : public PresentationTest {};

TEST_F(EffectPiecesTest, TheHintArrowSitsBesideItsBlockPointingThatWay) {
  auto* pm = engine::GameObject::Create("Particles")->AddComponent<presentation::ParticleManager>();
  presentation::FillParticleTable(*pm);
  // The arrow stands 0.4 from the block's centre, and turn is its rotation in degrees,
  // counter-clockwise from pointing up. For LEFT, the block at (1, 2) gives an arrow at (0.6, 2)
  // turned by 90.
  struct Case {
    board::EDirection d;
    float dx, dy, turn;
  } cases[] = {{board::EDirection::UP, 0, 0.4f, 0},
               {board::EDirection::LEFT, -0.4f, 0, 90},
               {board::EDirection::RIGHT, 0.4f, 0, -90},
               {board::EDirection::DOWN, 0, -0.4f, 180}};
  for (const auto& c : cases) {
    engine::GameObject* arrow = pm->CreateParticles({1.f, 2.f, 0}, c.d);
    ASSERT_NE(arrow, nullptr);
    const engine::Vec3 p = arrow->transform().position();
    EXPECT_NEAR(p.x, 1.f + c.dx, 1e-5f) << static_cast<int>(c.d);
    EXPECT_NEAR(p.y, 2.f + c.dy, 1e-5f) << static_cast<int>(c.d);
    EXPECT_EQ(arrow->transform().localRotation, c.turn);
    pm->DestroyParticle(arrow);
  }
}

TEST_F(EffectPiecesTest, TheParticleSearchPassesOverColoursWithTooFewStages) {
  auto* pm = engine::GameObject::Create("Particles")->AddComponent<presentation::ParticleManager>();
  auto a = presentation::BurstPrefab("A", engine::Color::White(), 1, 0.1f, 1);
  auto b = presentation::BurstPrefab("B", engine::Color::White(), 1, 0.1f, 1);
  // Both entries have the same id and colour but hold one and two stages. Stage 0 is met in the
  // first entry; stage 1 lies past its end, so the search must go on to the second instead of
  // giving up; stage 2 is in neither and yields null.
  pm->particles = std::make_shared<const presentation::ParticleManager::Table>(presentation::ParticleManager::Table{
      {"first", blocks::EID::OAK, {{blocks::EColor::NONE, {a}}}}, {"second", blocks::EID::OAK, {{blocks::EColor::NONE, {a, b}}}}});
  EXPECT_EQ(pm->FindParticle(blocks::EID::OAK, blocks::EColor::NONE, 0), a);
  EXPECT_EQ(pm->FindParticle(blocks::EID::OAK, blocks::EColor::NONE, 1), b);
  EXPECT_EQ(pm->FindParticle(blocks::EID::OAK, blocks::EColor::NONE, 2), nullptr);
  // A colour that no entry lists gives null; it does not fall back to the NONE bursts.
  EXPECT_EQ(pm->FindParticle(blocks::EID::OAK, blocks::EColor::RED, 0), nullptr);
  EXPECT_EQ(pm->ShowParticle(blocks::EID::GOLD, blocks::EColor::NONE, 0, {}), nullptr);
}

// The table and templates are made once and shared by every play scene's manager; a fresh
// manager finds the same bursts.
TEST_F(EffectPiecesTest, EveryPlaySceneSharesOneParticleTable) {
  auto* first = engine::GameObject::Create("Particles")->AddComponent<presentation::ParticleManager>();
  presentation::FillParticleTable(*first);
  // This shared pointer keeps the table alive through the reset below, so the later comparison
  // cannot match by accident a new table built at a freed address.
  const auto table = first->particles;
  const engine::PrefabRef hint = first->hintParticle, star = first->scoreStarParticle;
  // Stands in for leaving one play scene and entering another. The first manager belongs to the
  // runtime being reset, which is why its table and prefabs are copied out beforehand and it is
  // not used again.
  engine::Runtime::Reset();
  auto* second = engine::GameObject::Create("Particles")->AddComponent<presentation::ParticleManager>();
  presentation::FillParticleTable(*second);
  ASSERT_NE(second->particles, nullptr);
  EXPECT_EQ(second->particles, table);
  EXPECT_EQ(second->hintParticle, hint);
  EXPECT_EQ(second->scoreStarParticle, star);
  using blocks::EColor;
  using blocks::EID;
  // hp is the index of the stage asked for. Blue RHOMBUS has a burst at 0 and none at 1, FISH has
  // one at 5 and none at 6, and -1 must come back as null rather than be used as an index.
  struct Case {
    EID id;
    EColor color;
    int hp;
    const char* name;  // null: nothing
  } cases[] = {{EID::RHOMBUS, EColor::BLUE, 0, "Particle_Rhombus3"},  {EID::RHOMBUS, EColor::BLUE, 1, nullptr},
               {EID::COLOR_BOMB, EColor::NONE, 0, "Particle_ColorBomb"}, {EID::FISH, EColor::NONE, 5, "Particle_Obstacle"},
               {static_cast<EID>(56), EColor::RED, 0, "Particle_Obstacle"}, {EID::FISH, EColor::NONE, 6, nullptr},
               {EID::NORMAL, EColor::RED, 0, nullptr},                 {EID::RHOMBUS, EColor::RED, -1, nullptr}};
  for (const auto& c : cases) {
    engine::PrefabRef p = second->FindParticle(c.id, c.color, c.hp);
    // Presence is compared before the name, so a missing burst is reported here and the name check
    // below never reads through a null prefab.
    EXPECT_EQ(p != nullptr, c.name != nullptr) << static_cast<int>(c.id) << " hp " << c.hp;
    if (p && c.name) EXPECT_EQ(p->name, c.name) << static_cast<int>(c.id);
  }
  // A burst made from the shared table is a live object of the new scene.
  engine::GameObject* burst = second->ShowParticle(EID::FISH, EColor::NONE, 2, {1, 2, 0});
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->name(), "Particle_Obstacle");
}

// A clip's colour and alpha keys land on the object's own first renderer, whatever it is; an
// object without one takes them without harm.
TEST_F(EffectPiecesTest, AClipsAlphaKeyFadesOnlyTheAlphaOfTheObjectsRenderer) {
  engine::GameObject* sprite = engine::GameObject::Create("Sprite");
  auto* r = sprite->AddComponent<engine::SpriteRenderer>();
  r->color = {1.f, 0.5f, 0.25f, 1.f};
  auto* tint = sprite->AddComponent<presentation::AnimTint>();
  engine::IAnimColorTarget& target = *tint;
  // An alpha key must leave red, green and blue as they were: (1, 0.5, 0.25) stays and just the
  // fourth part goes from 1 to 0.3.
  target.SetAnimAlpha(0.3f);
  EXPECT_EQ(r->color, (engine::Color{1.f, 0.5f, 0.25f, 0.3f}));
  // A colour key writes all four parts, alpha 0.6 included. The alpha key after it then replaces
  // that 0.6 with 0.9, so the later of the two calls decides the alpha.
  target.SetAnimColor({0.f, 1.f, 0.f, 0.6f});
  target.SetAnimAlpha(0.9f);
  EXPECT_EQ(r->color, (engine::Color{0.f, 1.f, 0.f, 0.9f}));
  EXPECT_EQ(target.AnimColor(), r->color);
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  engine::IAnimColorTarget& none = *bare->AddComponent<presentation::AnimTint>();
  none.SetAnimAlpha(0.5f);
  // With no renderer to hold it, the 0.5 is dropped: reading back gives plain white with alpha 1.
  EXPECT_EQ(none.AnimColor(), engine::Color::White());
}

TEST_F(EffectPiecesTest, TheClipSoundTable) {
  using Row = AnimationListener::Row;
  // Rows of kind Nothing, among them the out-of-range -1, carry an empty clip and zero volume here
  // just as fillers; the loop skips both comparisons for them.
  struct Case {
    int num;
    Row::Kind kind;
    const char* clip;
    float volume;
  } cases[] = {{24, Row::Nothing, "", 0},         {58, Row::Nothing, "", 0},          {78, Row::Nothing, "", 0},
               {-1, Row::Nothing, "", 0},         {0, Row::Clip, "DailyBonus", 0.5f}, {13, Row::Clip, "block_Match", 0.5f},
               {23, Row::Clip, "BombDoubleRainbow", 0.5f}, {27, Row::Clip, "GetStarInPlay", 0.5f},
               {32, Row::Clip, "ClearStar", 0.2f}, {75, Row::Clip, "ClearStar", 0.5f}, {49, Row::Clip, "Nelumbo", 0.5f},
               {57, Row::Clip, "TimeBomb", 0.5f},  {63, Row::MissionClip, "RelicDrop", 0.3f},
               {70, Row::Clip, "StageButtonPush", 0.5f}, {77, Row::Clip, "Snap", 0.5f}};
  for (const auto& c : cases) {
    const Row r = AnimationListener::RowOf(c.num);
    EXPECT_EQ(r.kind, c.kind) << c.num;
    if (c.kind == Row::Nothing) continue;
    EXPECT_EQ(r.clip, c.clip) << c.num;
    EXPECT_FLOAT_EQ(r.volume, c.volume) << c.num;
  }
  EXPECT_EQ(AnimationListener::RowOf(39).obstacle, blocks::EID::OAK);
  EXPECT_EQ(AnimationListener::RowOf(40).obstacle, blocks::EID::OAK);
  EXPECT_EQ(AnimationListener::RowOf(55).obstacle, blocks::EID::LAVA);
  EXPECT_EQ(AnimationListener::RowOf(59).obstacle, blocks::EID::GOLD);

  auto* sm = foundation::SoundManager::GetInstance();
  ASSERT_NE(sm, nullptr);
  // Taking the list also empties it, so clips recorded before this point cannot show up in the
  // comparison below. Row 24 plays nothing, which leaves the one clip of row 11.
  sm->TakePlayedClips();
  AnimationListener::PlaySound(24);
  AnimationListener::PlaySound(11);
  EXPECT_EQ(sm->TakePlayedClips(), std::vector<std::string>{"BlockSwap"});
  // A clip the scene put in a field is the one played, however often the row played before.
  const std::string swap = sm->BlockSwap;
  // The row has to read the manager's field at each play. Had it kept the name from its first
  // play, the list would begin with BlockSwap instead of BlockTouch. The old name was copied
  // beforehand so that it can be put back.
  sm->BlockSwap = sm->BlockTouch;
  AnimationListener::PlaySound(11);
  sm->BlockSwap = swap;
  AnimationListener::PlaySound(11);
  AnimationListener::PlaySound(13);
  EXPECT_EQ(sm->TakePlayedClips(), (std::vector<std::string>{"BlockTouch", "BlockSwap", "block_Match"}));
}

TEST_F(EffectPiecesTest, SpreadingLavaSlidesInFromTheSideItCameFrom) {
  engine::GameObject* lava = engine::GameObject::Create("Lava");
  lava->transform().SetPosition({1.6f, -0.8f, 0});
  lava->AddComponent<engine::SpriteRenderer>()->sortingOrder = 300;
  auto* animator = lava->AddComponent<engine::Animator>("Lava");
  // The hook is called by hand with a made-up state, so the test sets the slide's progress itself
  // through normalizedTime: 0 for its start and 1 for its end.
  presentation::LavaController hook;
  engine::AnimatorStateInfo state;
  state.length = 1.f;
  // The flag names the way the lava travels, so the slide starts one 0.8 cell on the opposite side
  // of its resting place (1.6, -0.8). UP starts below, at y = -0.8 - 0.8 = -1.6, and LEFT starts
  // to the right, at x = 1.6 + 0.8 = 2.4.
  struct Case {
    const char* flag;
    float startX, startY;
  } cases[] = {{"UP", 1.6f, -1.6f}, {"DOWN", 1.6f, 0.f}, {"LEFT", 2.4f, -0.8f}, {"RIGHT", 0.8f, -0.8f}};
  for (const auto& c : cases) {
    // The flag must be up before the state is entered, since the entry is where the slide's keys
    // are written.
    animator->SetBool(c.flag, true);
    hook.OnStateEnter(*animator, state);
    EXPECT_EQ(lava->GetComponent<engine::SpriteRenderer>()->sortingOrder, 299) << c.flag;
    // Each entry writes its own two keys; nothing of the previous slide stays.
    EXPECT_EQ(hook.slide().keyCount, 2);
    state.normalizedTime = 0;
    hook.OnStateUpdate(*animator, state);
    EXPECT_NEAR(lava->transform().position().x, c.startX, 1e-5f) << c.flag;
    EXPECT_NEAR(lava->transform().position().y, c.startY, 1e-5f) << c.flag;
    state.normalizedTime = 1;
    hook.OnStateUpdate(*animator, state);
    EXPECT_NEAR(lava->transform().position().x, 1.6f, 1e-5f) << c.flag;
    EXPECT_NEAR(lava->transform().position().y, -0.8f, 1e-5f) << c.flag;
    // Leaving must undo both the lowered order and the flag. The same object and hook serve all
    // four cases, so a leftover flag would make the next direction ambiguous and a leftover order
    // would start it from 299.
    hook.OnStateExit(*animator, state);
    EXPECT_EQ(lava->GetComponent<engine::SpriteRenderer>()->sortingOrder, 300);
    EXPECT_FALSE(animator->GetBool(c.flag));
  }
}

TEST_F(EffectPiecesTest, AShakeShrinksAndEndsExactlyAtRest) {
  engine::GameObject* boardObj = engine::GameObject::Create("Board");
  // The resting place is deliberately off the origin, so a shake that ended at zero instead of
  // where the board stood would fail.
  boardObj->transform().SetPosition({0.5f, -0.25f, 0});
  auto* shake = engine::GameObject::Create("Shake")->AddComponent<presentation::CameraShake>();
  shake->SetObject(boardObj);
  // The checks take 0.5 as seconds and 0.3 as the furthest reach on either axis. At 60 frames a
  // second the shake lasts about 30 frames, so the 40 steps run past its end.
  shake->Shaking(0.5f, 0.3f);
  float largest = 0, lastStrength = 1;
  for (int i = 0; i < 40; ++i) {
    engine::Runtime::Get().Step();
    const engine::Vec3 p = boardObj->transform().position();
    largest = std::max({largest, std::fabs(p.x - 0.5f), std::fabs(p.y + 0.25f)});
    EXPECT_LE(shake->_strong, lastStrength + 1e-6f);
    lastStrength = shake->_strong;
  }
  EXPECT_GT(largest, 0.f);
  EXPECT_LE(largest, 0.3f + 1e-5f);
  EXPECT_FALSE(shake->IsShaking());
  // Compared exactly, not nearly: the board must be put back on its resting place, with no
  // remainder left from the last offset.
  EXPECT_EQ(boardObj->transform().position(), (engine::Vec3{0.5f, -0.25f, 0}));
}

TEST_F(EffectPiecesTest, OverlappingCameraMovesKeepTheFlagUpUntilTheLastEnds) {
  engine::GameObject* camObj = engine::GameObject::Create("Camera");
  camObj->AddComponent<engine::Camera>();
  auto* work = camObj->AddComponent<presentation::CameraWork>();
  int ends = 0;
  // The callback is static and holds a reference to a local counter, so it has to be cleared
  // before the test returns or a later move would write to a dead variable.
  presentation::CameraWork::moveEnded = [&ends] { ++ends; };
  work->Move({0, 7.2f}, 1.f);
  for (int i = 0; i < 30; ++i) engine::Runtime::Get().Step();
  work->Move({0, 14.4f}, 1.f);
  // Counted from the start of the second move, which begins 30 frames into the first. If the first
  // move's end lowered the shared flag, the count would stop near 30 instead of 60. The limit of
  // 200 keeps a stuck flag from hanging the run.
  int frames = 0;
  while (presentation::CameraWork::IsMoving && frames < 200) {
    engine::Runtime::Get().Step();
    ++frames;
  }
  // The first move ended at about 60 frames, the second runs on to about 90.
  EXPECT_NEAR(frames, 60, 3);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(camObj->transform().position(), (engine::Vec3{0, 14.4f, -10.f}));
  presentation::CameraWork::moveEnded = nullptr;
}

TEST_F(EffectPiecesTest, ASecondRewardFlightNeverTakesTheFirstOnesLanding) {
  engine::GameObject* obj = engine::GameObject::Create("Flyer");
  obj->AddComponent<engine::SpriteRenderer>();
  auto* flyer = obj->AddComponent<presentation::RewardAdsGetItem>();
  EXPECT_EQ(flyer->CurvePoints({0, 0.4f, 0}, {1.6f, -2.4f, 0}).size(), 35u);
  int first = 0, second = 0;
  flyer->StartAnim("block.RHOMBUS.RED.1", {0, 0.4f, 0}, {1.6f, -2.4f, 0}, 0.5f, [&first] { ++first; });
  for (int i = 0; i < 20; ++i) engine::Runtime::Get().Step();
  // The same component gets a second flight with its own callback. Both callbacks must still run
  // once each; if the new flight replaced the earlier landing, first would stay at 0.
  flyer->StartAnim("block.X.BLUE.1", {0, 0.4f, 0}, {-1.6f, 0.8f, 0}, 0.5f, [&second] { ++second; });
  for (int i = 0; i < 200 && (first == 0 || second == 0); ++i) {
    engine::Runtime::Get().Step();
    // Both flights share one object, so the first landing must not switch it off while the second
    // is still under way.
    if (first == 1 && second == 0) EXPECT_TRUE(obj->activeSelf()) << "the second flyer vanished with the first landing";
  }
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(obj->activeSelf());
}

TEST_F(EffectPiecesTest, AFloatingScoreOfNoColourIsCream) {
  const engine::Color c = presentation::ScoreMovement::TintOf(blocks::EColor::NONE);
  // Colour parts run from 0 to 1, so they are scaled to the 0 to 255 range; the tolerance of a
  // half accepts whatever rounds to the expected value.
  EXPECT_NEAR(c.r * 255, 254, 0.5f);
  EXPECT_NEAR(c.g * 255, 238, 0.5f);
  EXPECT_NEAR(c.b * 255, 192, 0.5f);
  EXPECT_NEAR(presentation::ScoreMovement::TintOf(blocks::EColor::BLUE).g * 255, 204, 0.5f);
}

TEST_F(EffectPiecesTest, TwoColourBombHalvesOnOneCellFlyApartAndComeBack) {
  auto make = [] {
    return engine::GameObject::Create("Half")->AddComponent<presentation::DoubleRainbowPart>();
  };
  auto* a = make();
  auto* b = make();
  a->transform().SetPosition({0.8f, 0.8f, 0});
  b->transform().SetPosition({0.8f, 0.8f, 0});
  a->isMaster = true;
  // Positions, the master flag and both links are in place before the first Init, because the
  // directions and curves come from the pair. On one shared cell the positions cannot tell the
  // halves apart, and the master is the one that goes LEFT.
  a->differentPart = b;
  b->differentPart = a;
  a->Init();
  b->Init();
  EXPECT_EQ(a->direction, board::EDirection::LEFT);
  EXPECT_EQ(b->direction, board::EDirection::RIGHT);
  // Each half is 1.4 from the cell by 0.4 s, still there at 1.0 s and back at 1.6 s: the left one
  // goes from 0.8 to -0.6 and the right one to 2.2.
  EXPECT_NEAR(a->MoveCurve_X.Evaluate(0.4f), 0.8f - 1.4f, 1e-5f);
  EXPECT_NEAR(b->MoveCurve_X.Evaluate(1.0f), 0.8f + 1.4f, 1e-5f);
  EXPECT_NEAR(a->MoveCurve_X.Evaluate(1.6f), 0.8f, 1e-5f);
  // Vertical neighbours 0.8 apart meet halfway at 1.6 s.
  auto* c = make();
  auto* d = make();
  c->transform().SetPosition({0, 0.8f, 0});
  d->transform().SetPosition({0, 0, 0});
  c->differentPart = d;
  d->differentPart = c;
  c->isMaster = true;
  c->Init();
  d->Init();
  // Here the positions differ and the upper half goes up, the lower one down. Their meeting point
  // is the mean of the two heights, (0.8 + 0) / 2 = 0.4.
  EXPECT_EQ(c->direction, board::EDirection::UP);
  EXPECT_EQ(d->direction, board::EDirection::DOWN);
  EXPECT_NEAR(c->MoveCurve_Y.Evaluate(1.6f), 0.4f, 1e-5f);
  EXPECT_NEAR(d->MoveCurve_Y.Evaluate(1.6f), 0.4f, 1e-5f);
}

}  // namespace
