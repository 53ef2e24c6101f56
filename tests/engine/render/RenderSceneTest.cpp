// The world pass and the software renderer together: a small scene drawn to a picture and read
// back at chosen pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

art::Image Solid(int w, int h, art::Rgba c) {
  art::Image img(w, h);
  img.Fill(c);
  return img;
}

class RenderScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Device::SetScreenSize(200, 200);
    auto& lib = SpriteLibrary::Get();
    lib.Add("white_block", Solid(128, 128, {255, 255, 255, 255}));
    lib.Add("red_block", Solid(128, 128, {255, 0, 0, 255}));
    lib.Add("blue_block", Solid(128, 128, {0, 0, 255, 255}));
    // A camera 10 units tall over 200 px: 20 px per unit, world origin at the centre.
    GameObject* cam = GameObject::Create("Camera");
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->isMain = true;
    camera->backgroundColor = Color::Black();
    cam->transform().localPosition = {0, 0, -10};
  }

  SpriteRenderer* AddSprite(const std::string& sprite, Vec3 at, int order) {
    GameObject* g = GameObject::Create(sprite);
    g->transform().localPosition = at;
    auto* r = g->AddComponent<SpriteRenderer>(sprite);
    r->sortingOrder = order;
    return r;
  }

  // Screen pixel (y up) of a world point.
  static Vec2 Px(float wx, float wy) { return {100 + wx * 20, 100 + wy * 20}; }

  art::Rgba At(float wx, float wy) {
    Vec2 p = Px(wx, wy);
    return soft.ScreenPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  void Draw() { Graphics::Get().RenderFrame(&soft); }

  Camera* camera = nullptr;
  SoftwareRenderer soft;
};

TEST_F(RenderScene, HigherSortingOrderWinsWhateverTheCreationOrder) {
  AddSprite("red_block", {0, 0, 0}, 10);
  AddSprite("blue_block", {0.5f, 0, 0}, 5);  // made later, but lower order
  Runtime::Get().Step();
  Draw();
  EXPECT_EQ(At(0.2f, 0), (art::Rgba{255, 0, 0, 255}));   // overlap: red (order 10)
  EXPECT_EQ(At(0.9f, 0), (art::Rgba{0, 0, 255, 255}));   // blue alone
  EXPECT_EQ(At(-3, -3), (art::Rgba{0, 0, 0, 255}));      // background
  EXPECT_EQ(Graphics::Get().lastCounts().sprites, 2);
}

TEST_F(RenderScene, SortingLayerComesBeforeOrder) {
  auto* low = AddSprite("red_block", {0, 0, 0}, 999);
  auto* high = AddSprite("blue_block", {0, 0, 0}, -5);
  low->SetSortingLayer("Board");
  high->SetSortingLayer("Effect");
  Runtime::Get().Step();
  Draw();
  EXPECT_EQ(At(0, 0), (art::Rgba{0, 0, 255, 255}));
}

TEST_F(RenderScene, TintMultipliesAndAlphaBlends) {
  auto* r = AddSprite("white_block", {0, 0, 0}, 0);
  r->SetColor({1, 0, 0, 1});
  Runtime::Get().Step();
  Draw();
  EXPECT_EQ(At(0, 0), (art::Rgba{255, 0, 0, 255}));
  r->SetColor({1, 1, 1, 0.5f});
  Draw();
  art::Rgba half = At(0, 0);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_NEAR(half.g, 128, 2);
}

TEST_F(RenderScene, MaskShowsInsideAndOutsideSprites) {
  GameObject* m = GameObject::Create("BoardMask");
  auto* mask = m->AddComponent<SpriteMask>();
  mask->size = {4, 4};  // covers x, y in [-2, 2]
  auto* inside = AddSprite("red_block", {0, 0, 0}, 0);
  inside->size = {8, 1};
  inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  auto* outside = AddSprite("blue_block", {0, 2.5f, 0}, 0);
  outside->size = {8, 1.5f};  // y in [1.75, 3.25]
  outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  Runtime::Get().Step();
  Draw();
  EXPECT_EQ(At(1.5f, 0), (art::Rgba{255, 0, 0, 255}));  // inside the mask: shown
  EXPECT_EQ(At(3, 0), (art::Rgba{0, 0, 0, 255}));       // outside: hidden
  EXPECT_EQ(At(0, 1.9f), (art::Rgba{0, 0, 0, 255}));    // outside-only sprite, under the mask: hidden
  EXPECT_EQ(At(3, 1.9f), (art::Rgba{0, 0, 255, 255}));  // beside the mask: shown
  EXPECT_EQ(At(0, 3), (art::Rgba{0, 0, 255, 255}));     // above the mask: shown

  inside->maskInteraction = SpriteMaskInteraction::None;  // a highlight ignores the mask
  Draw();
  EXPECT_EQ(At(3, 0), (art::Rgba{255, 0, 0, 255}));
}

TEST_F(RenderScene, LineDrawsItsGradientAlongItsLength) {
  GameObject* g = GameObject::Create("Bolt");
  auto* line = g->AddComponent<LineRenderer>();
  line->SetPositions({{-4, 0, 0}, {0, 0, 0}, {4, 0, 0}});
  line->startWidth = line->endWidth = 0.5f;
  line->colorGradient = Gradient::TwoColors({1, 0, 0, 1}, {0, 0, 1, 1});
  Runtime::Get().Step();
  Draw();
  art::Rgba left = At(-3.8f, 0), right = At(3.8f, 0);
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.b, 50);
  EXPECT_GT(right.b, 200);
  EXPECT_LT(right.r, 50);
  EXPECT_EQ(At(0, 1), (art::Rgba{0, 0, 0, 255}));  // beyond the width
  EXPECT_EQ(Graphics::Get().lastCounts().lines, 1);
}

TEST_F(RenderScene, TextPaintsInsideItsBoxAndIsCachedAcrossFrames) {
  GameObject* g = GameObject::Create("Score");
  auto* text = g->AddComponent<TextMesh>();
  text->text = "1234";
  text->fontSize = 128;  // one unit tall: 20 px on this screen
  text->color = {1, 1, 0, 1};
  Runtime::Get().Step();
  Draw();
  int lit = 0;
  for (int y = 85; y < 115; ++y)
    for (int x = 50; x < 150; ++x) {
      art::Rgba p = soft.ScreenPixel(x, y);
      if (p.r > 128 && p.g > 128) ++lit;
    }
  EXPECT_GT(lit, 40);
  size_t misses = soft.textCache().misses();
  Draw();
  EXPECT_EQ(soft.textCache().misses(), misses);
  EXPECT_GE(soft.textCache().hits(), 1u);
  EXPECT_EQ(Graphics::Get().lastCounts().texts, 1);
}

// A floating score fades out by its colour's alpha; its dark outline must fade with it, or a
// dark ghost of the number stays on the board after the fill has gone.
TEST_F(RenderScene, ATextsOutlineFadesWithItsFill) {
  AddSprite("white_block", {0, 0, 0}, 0)->size = {8, 8};
  GameObject* g = GameObject::Create("Score");
  g->transform().localPosition = {0, 0, 0};
  auto* text = g->AddComponent<TextMesh>();
  text->text = "25";
  text->fontSize = 256;
  text->outlineWidth = 12;
  text->sortingOrder = 5;
  auto darkest = [this] {
    int low = 255;
    for (int y = 70; y < 130; ++y)
      for (int x = 60; x < 140; ++x) {
        art::Rgba p = soft.ScreenPixel(x, y);
        low = std::min({low, int(p.r), int(p.g), int(p.b)});
      }
    return low;
  };
  struct Case {
    float alpha;
    int darkestAtLeast, darkestAtMost;
  } cases[] = {{1.f, 0, 60}, {0.1f, 200, 255}, {0.f, 255, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    text->color = {1, 1, 1, c.alpha};
    Runtime::Get().Step();
    Draw();
    EXPECT_GE(darkest(), c.darkestAtLeast);
    EXPECT_LE(darkest(), c.darkestAtMost);
  }
}

TEST_F(RenderScene, BurstParticlesRiseThenTheObjectGoesWithDestroyOnEnd) {
  GameObject* g = GameObject::Create("Burst");
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->burstCount = 12;
  ps->duration = 0.1f;
  ps->startLifetime = {0.3f, 0.5f};
  ps->destroyOnEnd = true;
  Handle<GameObject> handle(g);
  Runtime::Get().Step();
  EXPECT_EQ(ps->particleCount(), 12);
  Draw();
  EXPECT_EQ(Graphics::Get().lastCounts().particles, 12);
  for (int i = 0; i < 60 && handle.IsAlive(); ++i) Runtime::Get().Step();
  EXPECT_FALSE(handle.IsAlive());
  Draw();
  EXPECT_EQ(Graphics::Get().lastCounts().particles, 0);
}

// Particles are moved only when drawn: drawn after many frames they must lie, count and end
// exactly as when drawn every frame, whatever the gravity, the emission, the looping or the cap.
TEST_F(RenderScene, ParticlesDrawnLateLieAndEndAsParticlesDrawnEveryFrame) {
  struct Case {
    const char* name;
    Vec2 gravity;
    float emissionRate;
    bool loop;
    int maxParticles;
    int frames;
  };
  const Case cases[] = {
      {"burst that falls", {0, -9}, 0, false, 500, 40},
      {"steady emission under the cap", {1, -3}, 240, false, 30, 90},
      {"looping, drawn long after", {0, -2}, 60, true, 80, 300},
  };
  struct Seen {
    std::vector<art::Rgba> pixels;
    int count = 0;
    int endedAt = -1;
    int lastWithParticles = -1;  // counted only when drawn every frame
  };
  auto run = [&](const Case& c, bool drawEveryFrame) {
    SetUp();
    Random::Visual().Seed(11);
    GameObject* g = GameObject::Create("Burst");
    g->transform().localPosition = {-1, 2, 0};
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->burstCount = 20;
    ps->duration = 0.4f;
    ps->startLifetime = {0.1f, 0.6f};
    ps->startSpeed = {1, 4};
    ps->startSize = {0.5f, 1.5f};
    ps->gravity = c.gravity;
    ps->emissionRate = c.emissionRate;
    ps->loop = c.loop;
    ps->maxParticles = c.maxParticles;
    ps->destroyOnEnd = !c.loop;
    Handle<GameObject> handle(g);
    Seen seen;
    for (int f = 0; f < c.frames; ++f) {
      // Shortly before the end the gravity turns: the steps kept must each carry their own.
      if (f == c.frames - 8 && handle.IsAlive()) ps->gravity = {-c.gravity.x, -c.gravity.y};
      Runtime::Get().Step();
      if (!handle.IsAlive() && seen.endedAt < 0) seen.endedAt = f;
      if (drawEveryFrame || f == c.frames / 3) Draw();
      if (drawEveryFrame && handle.IsAlive() && ps->particleCount() > 0) seen.lastWithParticles = f;
    }
    Draw();
    if (handle.IsAlive()) seen.count = ps->particleCount();
    seen.pixels = soft.image().pixels();
    return seen;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Seen every = run(c, true);
    const Seen late = run(c, false);
    EXPECT_EQ(late.count, every.count);
    EXPECT_EQ(late.endedAt, every.endedAt);
    EXPECT_TRUE(late.pixels == every.pixels);
    if (c.loop) EXPECT_GT(every.count, 0);
    else EXPECT_EQ(every.endedAt, every.lastWithParticles + 1);  // gone the frame after its last particle
  }
}

// A finished system waits idle (a pooled burst between uses): played again, or switched off and
// on, it bursts and ends as it did the first time.
TEST_F(RenderScene, AFinishedSystemPlayedAgainAfterAQuietWhileBurstsAndEndsAsAtFirst) {
  GameObject* g = GameObject::Create("Burst");
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->burstCount = 12;
  ps->duration = 0.1f;
  ps->startLifetime = {0.4f, 0.4f};
  auto life = [&] {  // frames from the burst until nothing is left
    EXPECT_EQ(ps->particleCount(), 12);
    int frames = 0;
    while (ps->isAlive() && frames < 200) {
      Runtime::Get().Step();
      ++frames;
    }
    return frames;
  };
  Runtime::Get().Step();  // plays on its first frame
  const int first = life();
  EXPECT_GT(first, 20);
  for (int i = 0; i < 100; ++i) Runtime::Get().Step();
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  Runtime::Get().Step();
  EXPECT_EQ(life(), first);
  for (int i = 0; i < 50; ++i) Runtime::Get().Step();
  g->SetActive(false);
  g->SetActive(true);
  Runtime::Get().Step();  // plays again on its next frame
  EXPECT_EQ(life(), first);
  // Particles emitted into a finished system age and go as a burst's do.
  ps->Emit(12);
  Runtime::Get().Step();
  EXPECT_EQ(life(), first);
}

// A play nobody sees passes over a burst's numbers instead of making it: the count its settings
// give must be the numbers its first play really takes from the visual stream.
TEST_F(RenderScene, ABurstsFirstPlayTakesTheVisualNumbersItsOpeningDrawsCount) {
  struct Case {
    const char* name;
    ParticleShape shape;
    float radius;
    ParticleRange speed, life, size, turn;
    int burst, cap;
  } cases[] = {
      {"circle, speed life and size drawn", ParticleShape::Circle, 0, {1, 2}, {0.3f, 0.6f}, {0.2f, 0.3f}, {0, 0}, 12, 500},
      {"cone from a radius, turned", ParticleShape::Cone, 0.5f, {1, 2}, {0.3f, 0.6f}, {0.2f, 0.3f}, {0, 90}, 7, 500},
      {"every range flat", ParticleShape::Circle, 0, {2, 2}, {0.5f, 0.5f}, {1, 1}, {0, 0}, 9, 500},
      {"more than the cap", ParticleShape::Circle, 0.2f, {1, 3}, {0.3f, 0.6f}, {1, 1}, {0, 0}, 30, 8},
      {"no opening burst", ParticleShape::Circle, 0, {1, 2}, {0.3f, 0.6f}, {0.2f, 0.3f}, {0, 0}, 0, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime::Reset();
    Random::Visual().Seed(5);
    RandomStream passedOver = Random::Visual();
    auto* ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    ps->shape = c.shape;
    ps->shapeRadius = c.radius;
    ps->startSpeed = c.speed;
    ps->startLifetime = c.life;
    ps->startSize = c.size;
    ps->startRotation = c.turn;
    ps->burstCount = c.burst;
    ps->maxParticles = c.cap;
    const uint32_t draws = ps->OpeningDraws();
    Runtime::Get().Step();  // plays on its first frame
    for (uint32_t i = 0; i < draws; ++i) passedOver.NextU32();
    EXPECT_EQ(Random::Visual().NextU32(), passedOver.NextU32());
  }
}

// A burst only draws its particles' numbers when emitted and makes them when first looked at:
// they must come out as if made at once, from their own numbers (other effects draw in between),
// with the settings and the place of their emission (both changed before they are looked at).
TEST_F(RenderScene, ParticlesLookedAtLateAreThoseTheirEmissionMade) {
  auto run = [&](bool lookAtOnce) {
    SetUp();
    Random::Visual().Seed(17);
    GameObject* g = GameObject::Create("Sparks");
    g->transform().localPosition = {-2, 1, 0};
    g->transform().localRotation = 30;
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->burstCount = 0;
    ps->duration = 0;
    ps->shape = ParticleShape::Cone;
    ps->coneAngle = 40;
    ps->shapeRadius = 0.8f;
    ps->startLifetime = {0.5f, 1.f};
    ps->startSpeed = {1, 5};
    ps->startSize = {0.4f, 1.2f};
    ps->startRotation = {0, 90};
    ps->startColor = {1, 0.5f, 0.2f, 1};
    ps->gravity = {0, -2};
    Runtime::Get().Step();
    ps->Emit(25);
    int early = lookAtOnce ? ps->particleCount() : 25;
    for (int i = 0; i < 7; ++i) Random::Visual().NextU32();  // another effect's jitter
    ps->shape = ParticleShape::Circle;
    ps->shapeRadius = 0;
    ps->startSpeed = {9, 9};
    ps->startSize = {3, 3};
    ps->startRotation = {0, 0};
    ps->startColor = Color::White();
    g->transform().localPosition = {3, -2, 0};
    g->transform().localRotation = -50;
    for (int f = 0; f < 10; ++f) Runtime::Get().Step();
    Draw();
    return std::make_tuple(early, ps->particleCount(), Random::Visual().NextU32(), soft.image().pixels());
  };
  const auto atOnce = run(true);
  const auto late = run(false);
  EXPECT_EQ(std::get<0>(atOnce), 25);
  EXPECT_GT(std::get<1>(atOnce), 0);
  EXPECT_EQ(std::get<1>(late), std::get<1>(atOnce));
  EXPECT_EQ(std::get<2>(late), std::get<2>(atOnce));
  EXPECT_TRUE(std::get<3>(late) == std::get<3>(atOnce));
}

// Particles made in the same frame age together but each lives its own life.
TEST_F(RenderScene, ParticlesMadeTogetherEachLiveTheirOwnLife) {
  GameObject* g = GameObject::Create("Sparks");
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->burstCount = 0;  // it plays on its first frame: without a burst of its own, and at once done
  ps->duration = 0;
  ps->destroyOnEnd = true;
  ps->startLifetime = {0.1f, 0.1f};
  ps->Emit(5);
  ps->startLifetime = {0.5f, 0.5f};
  ps->Emit(3);
  Handle<GameObject> handle(g);
  for (int f = 0; f < 18; ++f) Runtime::Get().Step();  // 0.3 s
  ASSERT_TRUE(handle.IsAlive());
  EXPECT_EQ(ps->particleCount(), 3);
  for (int f = 0; f < 30 && handle.IsAlive(); ++f) Runtime::Get().Step();
  EXPECT_FALSE(handle.IsAlive());
}

// A burst of particles with lives of their own lasts exactly as long as the longest-lived one and
// its emission time, whatever the frames' lengths (steps that cannot end anything are only
// counted, and a frame of another length must count again).
TEST_F(RenderScene, ABurstLastsAsLongAsItsLongestLivedParticleAndItsEmission) {
  const float k60 = 1.f / 60, k30 = 1.f / 30, k45 = 1.f / 45;
  const struct Case {
    const char* name;
    float duration;
    std::vector<float> frames;  // repeated
  } cases[] = {
      {"steady frames", 0, {k60}},
      {"frames of two lengths in turn", 0, {k60, k30}},
      {"one long frame now and then", 0, {k60, k60, k60, k60, k60, k60, k60, 0.1f}},
      {"emission outlasts the particles", 0.8f, {k60}},
      {"emission outlasts the particles, uneven frames", 0.8f, {k45, k60, k60}},
      {"emission ends first, uneven frames", 0.1f, {k45, k60, k60}},
  };
  for (const Case& c : cases)
    for (uint64_t seed : {3u, 5u, 8u}) {
      SCOPED_TRACE(c.name);
      SetUp();
      Random::Visual().Seed(seed);
      GameObject* g = GameObject::Create("Sparks");
      auto* ps = g->AddComponent<ParticleSystem>();
      ps->burstCount = 0;
      ps->duration = c.duration;
      ps->destroyOnEnd = true;
      ps->startLifetime = {0.1f, 0.6f};
      ps->startSpeed = {1, 1};  // fixed ranges draw nothing: each particle draws its angle, then its life
      ps->startSize = {1, 1};
      RandomStream ahead = Random::Visual();
      float longest = 0;
      for (int i = 0; i < 16; ++i) {
        ahead.Range(0.f, 360.f);
        longest = std::max(longest, ahead.Range(0.1f, 0.6f));
      }
      ps->Emit(16);
      Handle<GameObject> handle(g);
      // It plays from its first frame, when the particles made before it start to age: both
      // add up each frame's length.
      float age = 0;
      int frames = 0;
      while (handle.IsAlive() && frames < 200) {
        Runtime::Get().Step(c.frames[static_cast<size_t>(frames) % c.frames.size()]);
        age += Time::deltaTime();
        ++frames;
        if (handle.IsAlive()) EXPECT_TRUE(age < longest || age < c.duration) << "seed " << seed << ", frame " << frames;
      }
      EXPECT_GE(age, std::max(longest, c.duration)) << "seed " << seed;
    }
}

// Steps that cannot end anything are only counted and taken later: the particles must lie and
// count as in a system that takes every step at once, whatever the frames' lengths, a gravity
// turned or a loop's emission time changed meanwhile. The reference emits at a rate too low ever
// to make a particle, which makes it take every step in full.
TEST_F(RenderScene, CountedStepsMoveParticlesAsStepsTakenAtOnce) {
  const float k60 = 1.f / 60, k30 = 1.f / 30;
  const struct Case {
    const char* name;
    std::vector<float> frames;  // repeated
    int turnGravityAt;
    bool loop = false;  // a burst every 0.25 s, then from frame 6 every 0.1 s
  } cases[] = {
      {"steady frames", {k60}, -1},
      {"steady frames, gravity turned", {k60}, 14},
      {"frames of two lengths in turn, gravity turned", {k60, k30}, 9},
      {"looping, its emission time shortened", {k60}, -1, true},
  };
  auto run = [&](const Case& c, float emissionRate) {
    SetUp();
    Random::Visual().Seed(21);
    GameObject* g = GameObject::Create("Sparks");
    g->transform().localPosition = {0, 1, 0};
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->burstCount = 30;
    ps->duration = c.loop ? 0.25f : 10;  // plays through the whole run
    ps->loop = c.loop;
    ps->emissionRate = emissionRate;
    ps->startLifetime = {0.3f, 2.f};
    ps->startSpeed = {1, 4};
    ps->startSize = {0.5f, 1.5f};
    ps->gravity = {0.5f, -6};
    std::vector<int> counts;
    for (int f = 0; f < 24; ++f) {
      if (f == c.turnGravityAt) ps->gravity = {-2, 5};
      if (f == 6 && c.loop) ps->duration = 0.1f;
      Runtime::Get().Step(c.frames[static_cast<size_t>(f) % c.frames.size()]);
      if (f % 8 == 7) counts.push_back(ps->particleCount());
    }
    Draw();
    return std::make_pair(counts, soft.image().pixels());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto counted = run(c, 0);
    const auto taken = run(c, 1e-6f);
    EXPECT_EQ(counted.first, taken.first);
    EXPECT_GT(counted.first.front(), 0);
    EXPECT_TRUE(counted.second == taken.second);
  }
}

TEST_F(RenderScene, WorldPointsMapThroughTheCamera) {
  camera->transform().localPosition = {2, 1, -10};
  Vec3 s = camera->WorldToScreenPoint({2, 1, 0});
  EXPECT_NEAR(s.x, 100, 1e-3);
  EXPECT_NEAR(s.y, 100, 1e-3);
  AddSprite("red_block", {3, 2, 0}, 0);  // one unit right and up of the camera centre
  Runtime::Get().Step();
  Draw();
  EXPECT_EQ(soft.ScreenPixel(120, 120), (art::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(soft.ScreenPixel(100, 100), (art::Rgba{0, 0, 0, 255}));
  const char* out = std::getenv("GQ_RENDER_PNG");
  if (out) soft.WritePng(out);
}

TEST_F(RenderScene, CataloguePicturesDrawByNameAndFromAtlasPages) {
  art::SpriteCatalogue catalogue;
  catalogue.Register("cat_green", 128, 128, [](art::Image& img) { img.Fill({0, 255, 0, 255}); });
  catalogue.Register("cat_yellow", 64, 64, [](art::Image& img) { img.Fill({255, 255, 0, 255}); });
  SpriteLibrary::Get().UseCatalogue(&catalogue);
  AddSprite("cat_green", {-2, 0, 0}, 0);
  Runtime::Get().Step();
  Draw();
  EXPECT_EQ(At(-2, 0), (art::Rgba{0, 255, 0, 255}));

  SpriteLibrary::Get().AddAtlas(catalogue.BuildAtlases(256, 2));
  SpriteLibrary::Get().UseCatalogue(nullptr);
  auto* y = AddSprite("cat_yellow", {2, 0, 0}, 0);
  Runtime::Get().Step();
  Draw();
  EXPECT_EQ(At(2, 0), (art::Rgba{255, 255, 0, 255}));
  EXPECT_EQ(At(2.4f, 0), (art::Rgba{0, 0, 0, 255}));  // half a unit wide: 64 px at 128 per unit
  EXPECT_NEAR(y->drawSize().x, 0.5f, 1e-6);
}

TEST_F(RenderScene, NullRendererRecordsCommandsAndOverlaysDrawLast) {
  AddSprite("red_block", {0, 0, 0}, 0);
  int id = Graphics::Get().AddOverlay(0, [](DrawList& list) {
    list.AddRect({0, 0, 50, 50}, {0, 1, 0, 1});
  });
  Runtime::Get().Step();
  NullRenderer null;
  Graphics::Get().RenderFrame(&null);
  ASSERT_FALSE(null.commands().empty());
  EXPECT_STREQ(null.commands().back().source, "ui");
  EXPECT_EQ(null.counts().sprites, 1);
  EXPECT_EQ(null.counts().ui, 1);
  Graphics::Get().RemoveOverlay(id);
}

}  // namespace
