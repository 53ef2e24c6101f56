// The overlays that pieces carry: where they sort against the tutorial's dimming, and their
// clean-up when their piece leaves.
#include <functional>
#include <string>

#include "PresentationFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "presentation/BombTimer.h"
#include "presentation/DummyObject.h"
#include "presentation/Highlight.h"
#include "presentation/ScoreMovement.h"
#include "presentation/TextOutline.h"

namespace {

// Checks the overlays by building each one by hand, sending it the messages or calls a piece
// would, and reading back its sorting order, mask, text and position. A time bomb's label is a
// chain: the timer writes the label's text mesh, and the outline mirrors that mesh into eight
// child copies during a step, so outline checks step the runtime after a change. Resting overlays
// sort from 400 and lifted ones from 1400, with any offset of their own added on top. The fixture
// supplies a main camera, whose size the outline's spacing depends on.
class OverlaysTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    // Made after the base set-up, inside the runtime that it prepares. The outline turns pixels
    // into world units through this camera's size.
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->isMain = true;
    cam->orthographicSize = 6.67f;
  }
  static void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Step();
  }
  static engine::GameObject* Label() {
    engine::GameObject* g = engine::GameObject::Create("TimeBombText");
    auto* t = g->AddComponent<engine::TextMesh>();
    t->sortingOrder = 402;
    g->AddComponent<presentation::BombTimer>();
    g->AddComponent<presentation::TextOutline>();
    return g;
  }
  // Gathers the direct children that carry a text mesh, in child order. That order matters: the
  // index of a copy is also the index of its offset in the outline's table.
  static std::vector<engine::TextMesh*> Copies(engine::GameObject* label) {
    std::vector<engine::TextMesh*> out;
    for (int i = 0; i < label->transform().childCount(); ++i)
      if (auto* t = label->transform().GetChild(i)->gameObject().GetComponent<engine::TextMesh>()) out.push_back(t);
    return out;
  }
};

TEST_F(OverlaysTest, ATimeBombLabelSitsJustAboveItsPieceAndLiftsWithIt) {
  engine::GameObject* label = Label();
  // The outline needs frames of its own to build its copies, so the label is left to settle before
  // its number is set.
  Step(2);
  auto* timer = label->GetComponent<presentation::BombTimer>();
  timer->SetTurn(7);
  Step();
  ASSERT_EQ(Copies(label).size(), 8u);
  EXPECT_EQ(label->GetComponent<engine::TextMesh>()->text, "7");
  for (auto* c : Copies(label)) {
    EXPECT_EQ(c->sortingOrder, 401);
    EXPECT_EQ(c->text, "7");
  }
  // Lifting adds 1000 to the label and its copies alike, 402 to 1402 and 401 to 1401, so the
  // outline stays just behind the digits.
  label->SendMessage("SetHighlight", 1);
  Step();
  EXPECT_EQ(label->GetComponent<engine::TextMesh>()->sortingOrder, 1402);
  for (auto* c : Copies(label)) EXPECT_EQ(c->sortingOrder, 1401);
  label->SendMessage("SetHighlight", 0);
  Step();
  EXPECT_EQ(label->GetComponent<engine::TextMesh>()->sortingOrder, 402);
  for (auto* c : Copies(label)) EXPECT_EQ(c->sortingOrder, 401);
}

TEST_F(OverlaysTest, AClearedLabelShowsWithoutItsOutline) {
  engine::GameObject* label = Label();
  Step(2);
  label->SendMessage("Clear");
  // Removing the outline and its copies takes effect as the runtime steps, so they are looked for
  // after that. The timer itself stays and can still change the number.
  Step(2);
  EXPECT_TRUE(Copies(label).empty());
  EXPECT_EQ(label->GetComponent<presentation::TextOutline>(), nullptr);
  label->GetComponent<presentation::BombTimer>()->SetTurn(3);
  Step();
  EXPECT_EQ(label->GetComponent<engine::TextMesh>()->text, "3");
}

TEST_F(OverlaysTest, TheOutlineDoublesOnLargeScreensWhenAskedTo) {
  engine::Device::SetScreenSize(1080, 1920);
  engine::GameObject* label = Label();
  auto* outline = label->GetComponent<presentation::TextOutline>();
  Step(2);
  // Measured on copy 0, whose offset points upwards. Comparing the two distances with each other
  // spares the test from knowing the outline's pixel size.
  const float plain = Copies(label)[0]->transform().position().y - label->transform().position().y;
  outline->resolutionDependant = true;
  Step();
  const float doubled = Copies(label)[0]->transform().position().y - label->transform().position().y;
  EXPECT_GT(plain, 0.f);
  EXPECT_NEAR(doubled, 2 * plain, 1e-5f);
}

// The copies are written only when something they are made from moved: each change, made after
// a few frames at rest, shows on every copy on the next frame.
TEST_F(OverlaysTest, TheOutlineFollowsEveryChangeOfItsLabelAfterARest) {
  engine::GameObject* piece = engine::GameObject::Create("Piece");
  piece->transform().localPosition = {1.f, -2.f, 0};
  engine::GameObject* label = Label();
  // The label keeps its local position under the piece, so moving, turning or scaling the piece
  // later also moves what the copies are placed around.
  label->transform().SetParent(&piece->transform(), false);
  auto* text = label->GetComponent<engine::TextMesh>();
  auto* outline = label->GetComponent<presentation::TextOutline>();
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  // Expected values are worked out afresh from the label, outline, camera and screen as they stand
  // now. A failed ASSERT in here leaves just this lambda, and the test goes on to the next change.
  auto expectCopies = [&](const std::string& what) {
    const std::vector<engine::TextMesh*> copies = Copies(label);
    ASSERT_EQ(copies.size(), 8u) << what;
    // Twice the orthographic size is the visible height in world units, so dividing by the screen
    // height gives the size of a pixel. Once pixel size 0.5, camera size 8 and height 1560 are
    // set, px is 0.5 * 2 * 8 / 1560, about 0.005.
    const float px = outline->pixelSize * 2.f * cam->orthographicSize / static_cast<float>(engine::Device::ScreenHeight());
    for (size_t i = 0; i < copies.size(); ++i) {
      const engine::TextMesh* c = copies[i];
      EXPECT_EQ(c->text, text->text) << what;
      EXPECT_EQ(c->fontSize, text->fontSize) << what;
      EXPECT_EQ(c->characterSize, text->characterSize) << what;
      EXPECT_EQ(c->anchor, text->anchor) << what;
      EXPECT_EQ(c->alignment, text->alignment) << what;
      EXPECT_EQ(c->sortingLayer, text->sortingLayer) << what;
      EXPECT_EQ(c->maskInteraction, text->maskInteraction) << what;
      EXPECT_EQ(c->sortingOrder, outline->correctionValue + 401) << what;
      EXPECT_EQ(c->color.r, outline->outlineColor.r) << what;
      // The label's alpha counts twice, so the outline fades faster than the text: at 0.5 the
      // copies are at 0.25.
      EXPECT_FLOAT_EQ(c->color.a, text->color.a * text->color.a) << what;
      // The offset is added in world axes. Turning the piece by 30 degrees or halving its scale
      // may move the label, but must neither rotate nor shrink the gap to its copies.
      const engine::Vec3 want =
          label->transform().position() + presentation::TextOutline::GetOffset(static_cast<int>(i)) * px;
      const engine::Vec3 got = c->transform().position();
      EXPECT_NEAR(got.x, want.x, 1e-4f) << what << " copy " << i;
      EXPECT_NEAR(got.y, want.y, 1e-4f) << what << " copy " << i;
    }
  };
  // The changes are not undone, so each is checked on top of the earlier ones, and their order
  // decides the numbers seen: from "depth" on, the copies are expected at 1000 + 401.
  struct Change {
    const char* what;
    std::function<void()> make;
  } changes[] = {
      {"text", [&] { text->text = "5"; }},
      {"fading", [&] { text->color.a = 0.5f; }},
      {"font size", [&] { text->fontSize = 40; }},
      {"character size", [&] { text->characterSize = 1.5f; }},
      {"anchor", [&] { text->anchor = engine::TextAnchor::UpperLeft; }},
      {"alignment", [&] { text->alignment = engine::HAlign::Right; }},
      {"sorting layer", [&] { text->sortingLayer = 3; }},
      {"mask", [&] { text->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask; }},
      {"outline colour", [&] { outline->outlineColor = {0.2f, 0.1f, 0.f, 1.f}; }},
      {"pixel size", [&] { outline->pixelSize = 0.5f; }},
      {"depth", [&] { outline->correctionValue = 1000; }},
      {"camera size", [&] { cam->orthographicSize = 8.f; }},
      {"screen", [&] { engine::Device::SetScreenSize(720, 1560); }},
      {"label moved", [&] { label->transform().localPosition = {0, 0.3f, 0}; }},
      {"piece moved", [&] { piece->transform().localPosition = {2.f, 1.f, 0}; }},
      {"piece turned", [&] { piece->transform().localRotation = 30.f; }},
      {"piece scaled", [&] { piece->transform().localScale = {0.5f, 0.5f, 1.f}; }},
  };
  Step(3);
  expectCopies("at the start");
  for (const auto& c : changes) {
    c.make();
    // One frame must be enough for the change to show. The two quiet frames after the check then
    // prove that resting leaves the copies right, and make the next change start from rest.
    Step();
    expectCopies(c.what);
    Step(2);
    expectCopies(std::string(c.what) + ", at rest");
  }
}

TEST_F(OverlaysTest, AHighlightKeepsItsFirstOrdersAsOffsetsOverItsDepth) {
  engine::GameObject* g = engine::GameObject::Create("Barricade");
  auto* a = g->AddComponent<engine::SpriteRenderer>();
  a->sortingOrder = 5;
  auto* h = g->AddComponent<presentation::Highlight>();
  h->targetRenderers = {a};
  h->SetHighlight(true);  // nothing recorded yet: left alone
  EXPECT_EQ(a->sortingOrder, 5);
  g->SendMessage("HighlightInit");
  // Sets a trap for the second Init: had it recorded again, the offset would be 9 and the lifted
  // order 1409. The first record of 5 gives 1400 + 5 = 1405.
  a->sortingOrder = 9;
  h->Init();  // a second Init keeps the first record
  h->SetHighlight(true);
  EXPECT_EQ(a->sortingOrder, 1405);
  EXPECT_EQ(a->maskInteraction, engine::SpriteMaskInteraction::None);
  h->SetHighlight(false);
  // Lowering does not bring back the original 5; the offset now stands over the resting depth, 400
  // + 5. The mask, switched off while lifted, applies again.
  EXPECT_EQ(a->sortingOrder, 405);
  EXPECT_EQ(a->maskInteraction, engine::SpriteMaskInteraction::VisibleInsideMask);
}

TEST_F(OverlaysTest, ABombOverlayLiftsAndLeavesWithItsSpecial) {
  engine::GameObject* g = engine::GameObject::Create("RainbowDummy");
  auto* r = g->AddComponent<engine::SpriteRenderer>();
  g->AddComponent<presentation::DummyObject>()->dummyRenderer = r;
  g->SendMessage("SetHighlight", 1);
  // No offset is involved for this overlay: the renderer is set straight to 1400 when lifted and
  // 400 when lowered.
  EXPECT_EQ(r->sortingOrder, 1400);
  g->SendMessage("SetHighlight", 0);
  EXPECT_EQ(r->sortingOrder, 400);
  EXPECT_EQ(r->maskInteraction, engine::SpriteMaskInteraction::VisibleInsideMask);
  g->SendMessage("Clear");
  // No step has run since the message, so the object is only marked for removal and can still be
  // asked about it.
  EXPECT_TRUE(g->IsDestroyPending());
}

TEST_F(OverlaysTest, AFloatingScoreRisesFadesAndLeavesAfterHalfASecond) {
  engine::GameObject* g = engine::GameObject::Create("ScoreText");
  auto* text = g->AddComponent<engine::TextMesh>();
  auto* score = g->AddComponent<presentation::ScoreMovement>();
  score->Setting({0.8f, -1.6f, 0}, board::EDirection::DOWN, 150, blocks::EColor::RED);
  EXPECT_EQ(text->text, "150");
  // The text starts 0.1 above the given point, at -1.5, and that is the height the rise is
  // measured against below.
  EXPECT_NEAR(g->transform().position().y, -1.6f + 0.1f, 1e-5f);
  Step(15);
  EXPECT_GT(g->transform().position().y, -1.5f);  // rises whatever the direction
  EXPECT_LT(text->color.a, 1.f);
  // A handle turns false once its object is destroyed, whereas the raw pointer must not be read
  // after that. In all 35 frames pass, about 0.58 s, just beyond the half second the text lives.
  engine::Handle<engine::GameObject> kept(g);
  Step(20);
  EXPECT_FALSE(kept) << "the score text is gone after half a second";
}

}  // namespace
