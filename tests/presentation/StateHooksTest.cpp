// The behaviours of animator states and the small clip-driven components, run through real
// animators where a controller exists.
#include "PresentationFixture.h"
#include "blocks/ChameleonBlock.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateHookRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/LineRenderer.h"
#include "presentation/AnimEventListener.h"
#include "presentation/AnimationLightning.h"
#include "presentation/CashItemUseing.h"
#include "presentation/LineRendererManager.h"
#include "presentation/ParticleManager.h"
#include "presentation/PresentationPrefabs.h"
#include "presentation/PresentationStateHooks.h"
#include "presentation/ShiningItem.h"

namespace {

// Two kinds of test share this fixture. Some put components on live objects, advance the runtime
// with Step and look at the result; others create a hook by its registered name and call
// OnStateEnter or OnStateExit by hand, so no clip has to play. Sixty steps make about one second:
// the shine test expects a sweep of 2 seconds to stand at 0.5 after them.
class StateHooksTest : public PresentationTest {
 protected:
  static void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Step();
  }
};

TEST_F(StateHooksTest, TheAuraLeavesWithItsParticleWhenItsEndIsOver) {
  for (bool withParticles : {true, false}) {
    // Without a fresh runtime, a burst left over from the first round could be what Find meets in
    // the second, where none may exist.
    engine::Runtime::Reset();
    presentation::RegisterPresentationStateHooks();
    if (withParticles) {
      auto* pm = engine::GameObject::Create("Particles")->AddComponent<presentation::ParticleManager>();
      presentation::FillParticleTable(*pm);
    }
    engine::GameObject* aura = engine::GameObject::Create("RainbowAnim");
    auto* animator = aura->AddComponent<engine::Animator>("RainbowAnim");
    Step(5);
    animator->SetTrigger("End");
    // Ten steps after End the aura must still stand, and thirty steps after it must be gone, so
    // the removal has to fall in between.
    Step(10);
    EXPECT_FALSE(aura->IsDestroyPending()) << "removed before its shrink played";
    // Taken while the aura is alive. The raw pointer must not be used once the object is removed,
    // whereas the handle then reads as null.
    engine::Handle<engine::GameObject> h(aura);
    Step(20);
    EXPECT_EQ(h.Get(), nullptr) << withParticles;
    EXPECT_EQ(engine::GameObject::Find("Particle_ColorBomb") != nullptr, withParticles);
  }
}

TEST_F(StateHooksTest, TheClearGaugeStartsOnlyWhenTheStarsHaveEnded) {
  // Stands in for the popup. The -1 means that no message has come, which a plain 0 could not tell
  // from a message with no stars. std::get<int> throws on another type, so a wrong argument fails
  // the test too.
  struct Recorder : engine::Component {
    int stars = -1;
    bool OnMessage(std::string_view name, const engine::MessageArg& arg) override {
      if (name != "StarInGaugeStart") return false;
      stars = std::get<int>(arg);
      return true;
    }
  };
  // Nothing ties the stars' object to the popup, so the hook has to reach "Clear" through the
  // scene, as a child of PopupParent.
  engine::GameObject* host = engine::GameObject::Create("PopupParent");
  auto* popup = engine::GameObject::Create("Clear", host)->AddComponent<Recorder>();
  auto hook = engine::StateHookRegistry::Create("StageClearAnimEnd");
  ASSERT_NE(hook, nullptr);
  engine::GameObject* stars = engine::GameObject::Create("Stars");
  auto ctl = std::make_shared<engine::AnimatorController>();
  // The hook needs only these two parameters and no states. StarAnimEnd starts at 0, so the first
  // exit below comes before the stars have ended and must send nothing; the second one sends the 2
  // held in CntStar.
  ctl->parameters = {{"StarAnimEnd", engine::AnimParamType::Bool, 0}, {"CntStar", engine::AnimParamType::Int, 0}};
  ctl->Link(nullptr);
  auto* animator = stars->AddComponent<engine::Animator>();
  animator->SetController(ctl);
  animator->SetInteger("CntStar", 2);
  hook->OnStateExit(*animator, {});
  EXPECT_EQ(popup->stars, -1);
  animator->SetBool("StarAnimEnd", true);
  hook->OnStateExit(*animator, {});
  EXPECT_EQ(popup->stars, 2);
}

// The resting state of every piece: a swap's leftover Move trigger is cleared on the way in and
// out, and only a chameleon is told its change starts (the hook asks once per animator).
TEST_F(StateHooksTest, TheRestingHookClearsALeftoverMoveAndTellsOnlyAChameleon) {
  // Sits on the same object as the animator and counts rather than flags, since a chameleon must
  // be told at each entry: two entries give 2.
  struct Recorder : engine::Component {
    int inits = 0;
    bool OnMessage(std::string_view name, const engine::MessageArg&) override {
      if (name != "ChameleonAnimInit") return false;
      ++inits;
      return true;
    }
  };
  presentation::RegisterPresentationStateHooks();
  auto withMove = std::make_shared<engine::AnimatorController>();
  withMove->parameters = {{"Move", engine::AnimParamType::Trigger, 0}};
  withMove->Link(nullptr);
  // Has no Move at all, so the hook must cope with a controller that lacks the trigger it clears.
  auto without = std::make_shared<engine::AnimatorController>();
  without->parameters = {{"Hint", engine::AnimParamType::Trigger, 0}};
  without->Link(nullptr);
  struct Case {
    const char* what;
    bool chameleon;
    bool hasMove;
    int inits;  // after two entries
  } cases[] = {{"plain piece", false, true, 0}, {"chameleon", true, true, 2}, {"piece without Move", false, false, 0}};
  for (const auto& c : cases) {
    engine::GameObject* g = engine::GameObject::Create(c.what);
    if (c.chameleon) g->AddComponent<blocks::ChameleonBlock>();
    auto* rec = g->AddComponent<Recorder>();
    auto* animator = g->AddComponent<engine::Animator>();
    animator->SetController(c.hasMove ? withMove : without);
    // One hook serves both rounds of a case, so the second entry also runs on whatever the hook
    // kept from the first.
    auto hook = engine::StateHookRegistry::Create("BlockAnimationControll");
    ASSERT_NE(hook, nullptr);
    for (int round = 0; round < 2; ++round) {
      if (c.hasMove) animator->SetTrigger("Move");
      hook->OnStateEnter(*animator, {});
      if (c.hasMove) EXPECT_FALSE(animator->GetTrigger("Move")) << c.what << " entry " << round;
      // Set again because the entry has just cleared it; otherwise the check after the exit would
      // pass even if the exit did nothing.
      if (c.hasMove) animator->SetTrigger("Move");
      hook->OnStateExit(*animator, {});
      if (c.hasMove) EXPECT_FALSE(animator->GetTrigger("Move")) << c.what << " exit " << round;
    }
    if (!c.hasMove) EXPECT_TRUE(animator->GetTrigger("Hint") == false) << c.what;
    EXPECT_EQ(rec->inits, c.inits) << c.what;
  }
}

TEST_F(StateHooksTest, AShineSweepsOverItsTimeAndClosesASecondLater) {
  engine::GameObject* g = engine::GameObject::Create("Shiny");
  auto* r = g->AddComponent<engine::SpriteRenderer>();
  auto* shine = g->AddComponent<presentation::ShiningItem>();
  shine->shiningTime = 2.f;
  Step();
  shine->StartShine();
  Step(60);
  // One second of two is 0.5. A step adds about 0.008, so the tolerance allows for three steps
  // either way.
  EXPECT_NEAR(r->material().GetFloat("_TimeController"), 0.5f, 0.03f);
  EXPECT_FLOAT_EQ(r->material().GetFloat("_Width"), 0.2f);
  // Two steps more than the second needs. At 122 steps an unlimited value would be about 1.017, so
  // the exact 1 shows that the sweep stops at its end.
  Step(62);
  EXPECT_FLOAT_EQ(r->material().GetFloat("_TimeController"), 1.f);
  EXPECT_TRUE(shine->isShining);
  Step(62);
  EXPECT_FLOAT_EQ(r->material().GetFloat("_Width"), 0.f);
  EXPECT_FALSE(shine->isShining);
}

TEST_F(StateHooksTest, TheAurasScrollIsBackAtTheStartOnceTheAuraGoes) {
  // The test keeps its own share of the material, so the offset can still be read after the object
  // that scrolled it is destroyed.
  auto mat = std::make_shared<engine::Material>("Aura");
  engine::GameObject* a = engine::GameObject::Create("Aura");
  a->AddComponent<presentation::LineRendererManager>()->LightningMat = {mat};
  // LightningMat is filled only after AddComponent has returned; switching the object off and on
  // enables the component once more with its material in place.
  a->SetActive(false);
  a->SetActive(true);
  Step(20);
  EXPECT_GT(mat->GetTextureOffset("_MainTex").y, 0.f);
  engine::GameObject::Destroy(a);
  Step();
  EXPECT_EQ(mat->GetTextureOffset("_MainTex"), (engine::Vec2{0, 0}));
}

TEST_F(StateHooksTest, TheBoosterUseAnimationHoldsTheBackKeyBetweenItsEvents) {
  bool held = false;
  int changes = 0;
  presentation::CashItemUseing::setItemAnimation = [&](bool v) {
    held = v;
    ++changes;
  };
  engine::GameObject* g = engine::GameObject::Create("ItemUseAnim");
  g->AddComponent<engine::Animator>("ItemUseAnim");
  g->AddComponent<presentation::CashItemUseing>();
  g->AddComponent<presentation::AnimEventListener>();
  Step(2);
  EXPECT_TRUE(held);
  Step(60);
  EXPECT_FALSE(held);
  // Exactly one hold and one release. The value of held alone would not show a further pair in
  // between.
  EXPECT_EQ(changes, 2);
  // The callback is static and refers to locals of this test, so it must be dropped before they go
  // out of scope.
  presentation::CashItemUseing::setItemAnimation = nullptr;
}

TEST_F(StateHooksTest, TheTutorialLightningRunsOutLightsItsEndAndGoes) {
  engine::GameObject* g = engine::GameObject::Create("Lightning");
  auto* line = g->AddComponent<engine::LineRenderer>();
  auto* bolt = g->AddComponent<presentation::AnimationLightning>();
  engine::GameObject* spark = engine::GameObject::Create("Spark");
  // Starts switched off, so that finding it active later can only be the bolt's doing.
  spark->SetActive(false);
  bolt->Particle = spark;
  bolt->mStartPosition = {0, 0, 0};
  bolt->mEndPosition = {3, 0, 0};
  bolt->Speed = 12.f;  // 0.25 s to the end
  bolt->ParticleEndTime = 0.5f;
  bolt->StartLightningAnimation();
  // The 3 units at speed 12 take 15 steps. At 20 the far end has arrived and the spark is lit,
  // while position 0 still waits at the start.
  Step(20);
  EXPECT_EQ(line->GetPosition(1), (engine::Vec3{3, 0, 0}));
  EXPECT_TRUE(spark->activeSelf());
  EXPECT_EQ(line->GetPosition(0), (engine::Vec3{0, 0, 0}));
  Step(40);
  EXPECT_FALSE(g->activeSelf());
  EXPECT_FALSE(spark->activeSelf());
  EXPECT_EQ(line->GetPosition(0), (engine::Vec3{3, 0, 0}));
}

}  // namespace
