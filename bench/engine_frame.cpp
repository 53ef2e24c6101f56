// One headless frame of a busy scene: 1,000 active objects, each with a component that updates,
// one that does not, a running tween and an animator looping between two states.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace {

class Spinner : public engine::Component {
 public:
  void Update() override { transform().localRotation += 1.f; }
};

class Listener : public engine::Component {
 public:
  bool OnMessage(std::string_view, const engine::MessageArg&) override { return true; }
  bool WantsUpdate() const override { return false; }
};

void BM_EngineFrame(benchmark::State& state) {
  engine::Runtime::Reset();
  engine::Resources::SetRoot(GQ_SOURCE_DIR "/assets");
  engine::Resources::ClearFolders();
  engine::Resources::AddFolder(GQ_SOURCE_DIR "/tests/fixtures");
  engine::Tweener::Get().SetCapacity(1000);
  for (int i = 0; i < 1000; ++i) {
    auto* obj = engine::GameObject::Create("Piece");
    obj->AddComponent<Spinner>();
    obj->AddComponent<Listener>();
    obj->AddComponent<engine::Animator>("test_pingpong");
    engine::Tween::MoveLocal(obj, {1, 0, 0}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  engine::Runtime::Get().Step();
  for (auto _ : state) engine::Runtime::Get().Step();
  state.SetLabel("1000 objects");
  engine::Runtime::Reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
