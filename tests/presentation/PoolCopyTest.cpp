// The pool makes its copies by copying a kept source of each template, each component class
// copying its own members. Every template of the play scene's pool, copied that way, must come
// out and then live frame after frame exactly as a copy its template's code builds: the same
// tree, switches, transforms, renderer settings, drawing, wake and tick order, and lifetime.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "blocks/BlockPrefabs.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/DynamicObjectPool.h"
#include "presentation/BombEffects.h"
#include "presentation/Highlight.h"
#include "presentation/MissionItemRooting.h"
#include "presentation/PresentationPrefabs.h"
#include "tests/presentation/PresentationFixture.h"

namespace {

using engine::GameObject;

std::string Hex(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
  return buf;
}
std::string Of(engine::Vec3 v) { return Hex(v.x) + "," + Hex(v.y) + "," + Hex(v.z); }
std::string Of(engine::Color c) { return Hex(c.r) + "," + Hex(c.g) + "," + Hex(c.b) + "," + Hex(c.a); }

// One frame of a copy: its tree as text, what its renderers draw, and the order its components
// stand in the runtime's registry and its renderers were made in.
struct Frame {
  std::string tree;
  std::vector<engine::DrawList> drawn;
  bool operator==(const Frame&) const = default;
};

class PoolCopyTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    parent = GameObject::Create("Board");
    parent->transform().localPosition = {0.5f, -0.25f, 0};
    pool = GameObject::Create("DynamicObjectPool")->AddComponent<foundation::DynamicObjectPool>();
    auto add = [&](const std::vector<engine::PrefabRef>& prefabs) {
      for (const auto& p : prefabs) {
        pool->_objectTemplates.push_back(p);
        pool->_objectParents.emplace_back(parent);
        pool->_amountToBuffer.push_back(0);
      }
    };
    // The play scene's templates, as it lists them, and a cell holding handles to frame pieces of
    // its own (the play scene's cells get theirs from the board view when shown).
    add(presentation::PresentationPrefabs());
    add({engine::MakePrefab("LinedCell", [](GameObject& g) {
      g.AddComponent<engine::SpriteRenderer>();
      auto* cell = g.AddComponent<board::GameTile>();
      for (size_t i = 0; i < cell->lines.size(); ++i) {
        GameObject* line = GameObject::Create("Line" + std::to_string(i), &g);
        line->AddComponent<engine::SpriteRenderer>();
        cell->lines[i] = line;
      }
    })});
    add(board::BoardPrefabs());
    add(blocks::BlockPrefabs());
    add(presentation::BombEffects::EffectPrefabs());
    add({presentation::MissionItemRooting::Template()});
    pool->Init();
  }

  static void Describe(const GameObject& g, const std::string& indent, std::string& out,
                       std::vector<const engine::Component*>& parts, std::vector<engine::Renderer*>& renderers) {
    out += indent + g.name() + (g.activeSelf() ? " on" : " off") + (g.activeInHierarchy() ? " live" : " dark") +
           " layer " + std::to_string(g.layer) + " tag " + g.tag + " at " + Of(g.transform().localPosition) + " turn " +
           Hex(g.transform().localRotation) + " scale " + Of(g.transform().localScale) + "\n";
    for (const auto& c : g.components()) {
      parts.push_back(c.get());
      out += indent + "  " + typeid(*c).name() + (c->enabled() ? " enabled" : " disabled") +
             (c->isActiveAndEnabled() ? " running" : " resting");
      if (auto* r = dynamic_cast<engine::Renderer*>(c.get())) {
        renderers.push_back(r);
        const auto& m = r->sharedMaterial();
        out += " layer " + std::to_string(r->sortingLayer) + " order " + std::to_string(r->sortingOrder) + " mask " +
               std::to_string(static_cast<int>(r->maskInteraction)) + " colour " + Of(r->GetColor()) + " material " +
               (m ? m->name() : "none");
      }
      out += "\n";
    }
    for (const auto& ch : g.children()) Describe(*ch, indent + "    ", out, parts, renderers);
  }

  static Frame Look(GameObject* g) {
    Frame f;
    if (!g) {
      f.tree = "gone";
      return f;
    }
    std::vector<const engine::Component*> parts;
    std::vector<engine::Renderer*> renderers;
    Describe(*g, "", f.tree, parts, renderers);
    // The order the runtime ticks and starts them in.
    const auto all = engine::Runtime::Get().FindObjectsOfType<engine::Component>();
    std::vector<size_t> ranks;
    for (const auto* c : parts) ranks.push_back(static_cast<size_t>(std::find(all.begin(), all.end(), c) - all.begin()));
    std::vector<size_t> sorted = ranks;
    std::sort(sorted.begin(), sorted.end());
    f.tree += "registry";
    for (size_t r : ranks) f.tree += " " + std::to_string(std::lower_bound(sorted.begin(), sorted.end(), r) - sorted.begin());
    // Ties between equal sort keys go by creation, so the order they were made in shows.
    std::vector<uint64_t> made;
    for (auto* r : renderers) made.push_back(r->creationNumber());
    f.tree += "\nmade";
    for (uint64_t n : made) f.tree += " " + std::to_string(std::count_if(made.begin(), made.end(), [n](uint64_t m) { return m < n; }));
    f.tree += "\n";
    engine::RenderView view;
    view.scale = {128, 128};
    view.offset = {360, 640};
    view.viewport = {0, 0, 720, 1280};
    view.worldRect = {-2.8125f, -5, 5.625f, 10};
    view.pixelsPerUnit = 128;
    for (auto* r : renderers) {
      // The same words on every text, so that its drawing shows its size, outline and colour.
      if (auto* t = dynamic_cast<engine::TextMesh*>(r)) t->text = "1230";
      engine::DrawList list;
      list.Clear(720, 1280);
      r->Draw(list, view);
      f.drawn.push_back(std::move(list));
    }
    return f;
  }

  // A copy's life from its making, with the same visual randomness each time.
  std::vector<Frame> Life(GameObject* (*make)(PoolCopyTest&, const std::string&), const std::string& name) {
    engine::Random::Seed(99);
    engine::Handle<GameObject> copy = make(*this, name);
    std::vector<Frame> life;
    for (int i = 0; i < kFrames; ++i) {
      life.push_back(Look(copy.Get()));
      engine::Runtime::Get().Step();
    }
    if (GameObject* g = copy.Get()) GameObject::Destroy(g);
    engine::Runtime::Get().Step();
    return life;
  }

  // Past the longest effect's life (0.7 s), so that one copy outliving the other shows.
  static constexpr int kFrames = 60;

 public:
  GameObject* parent = nullptr;
  foundation::DynamicObjectPool* pool = nullptr;
};

// Made as the pool made every copy before it kept sources: the template's code, then its parent.
GameObject* Built(PoolCopyTest& t, const std::string& name) {
  for (const auto& p : t.pool->_objectTemplates)
    if (p && p->name == name) {
      GameObject* g = GameObject::Instantiate(p);
      g->transform().SetParent(&t.parent->transform(), true);
      g->transform().localScale = {1, 1, 1};
      return g;
    }
  return nullptr;
}
GameObject* Copied(PoolCopyTest& t, const std::string& name) { return t.pool->GetObjectForType(name, false); }

TEST_F(PoolCopyTest, EveryTemplateCopiedComesOutAndLivesAsItsTemplateBuildsIt) {
  std::map<std::string, bool> seen;
  int copiedTemplates = 0;
  for (const auto& p : pool->_objectTemplates) {
    if (!p || seen[p->name]) continue;
    seen[p->name] = true;
    SCOPED_TRACE(p->name);
    const std::vector<Frame> built = Life(&Built, p->name);
    const std::vector<Frame> copied = Life(&Copied, p->name);
    copiedTemplates += pool->CopiesFromKeptSource(p->name);
    ASSERT_EQ(built.size(), copied.size());
    for (size_t i = 0; i < built.size(); ++i) {
      EXPECT_EQ(copied[i].tree, built[i].tree) << "frame " << i;
      EXPECT_TRUE(copied[i].drawn == built[i].drawn) << "frame " << i << " draws differently";
      if (!(copied[i] == built[i])) break;
    }
  }
  // The effects, the cells and the plain pieces at least: a table of built copies proves nothing.
  EXPECT_GE(copiedTemplates, 25);
}

// What a copied component holds of its own tree must be its copy's part, never the kept source's.
TEST_F(PoolCopyTest, WhatAComponentHoldsOfItsOwnTreeIsItsCopysPart) {
  struct Case {
    const char* name;
    std::vector<const engine::Object*> (*held)(GameObject&);
  };
  const Case cases[] = {
      {"LinedCell",
       [](GameObject& g) {
         std::vector<const engine::Object*> out;
         if (auto* cell = g.GetComponent<board::GameTile>())
           for (auto& line : cell->lines) out.push_back(line.Get());
         return out;
       }},
      {"NormalBlock",
       [](GameObject& g) {
         std::vector<const engine::Object*> out;
         if (auto* block = g.GetComponent<blocks::GameBlock>()) {
           out.push_back(block->collider.Get());
           out.push_back(block->blockRenderer.Get());
         }
         return out;
       }},
      {"RocketH0",
       [](GameObject& g) {
         std::vector<const engine::Object*> out;
         if (auto* lift = g.GetComponent<presentation::Highlight>())
           for (auto& r : lift->targetRenderers) out.push_back(r.Get());
         return out;
       }},
  };
  auto within = [](const GameObject& root, const engine::Object* o) {
    std::vector<const GameObject*> stack{&root};
    while (!stack.empty()) {
      const GameObject* g = stack.back();
      stack.pop_back();
      if (g == o) return true;
      for (const auto& c : g->components())
        if (c.get() == o) return true;
      for (const auto& ch : g->children()) stack.push_back(ch.get());
    }
    return false;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* copy = pool->GetObjectForType(c.name, false);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(pool->CopiesFromKeptSource(c.name));
    const auto held = c.held(*copy);
    ASSERT_FALSE(held.empty());
    for (const engine::Object* o : held) EXPECT_TRUE(o && within(*copy, o));
  }
}

// The copies a stage makes most are made by copying, not by running their templates' code.
TEST_F(PoolCopyTest, TheMostMadeEffectsAreCopiedFromTheirKeptSources) {
  for (const char* name : {"ScoreText", "Particle_Gleam0", "Particle_GleamMove", "BigBombParticle"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(pool->GetObjectForType(name, false), nullptr);
    EXPECT_TRUE(pool->CopiesFromKeptSource(name));
  }
  EXPECT_FALSE(pool->CopiesFromKeptSource("no such template"));
}

}  // namespace
