#include "tools/walk/Walker.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <random>
#include <set>

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "board/StageManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "foundation/PlayerData.h"
#include "scenes/PopupCalls.h"
#include "tools/walk/WalkLedger.h"
#include "tools/walk/WalkScreen.h"

namespace walk {

using engine::Json;

namespace {

constexpr int kScreenWidth = 720, kScreenHeight = 1280;
// A screen not left for this many steps is probed for a way out.
constexpr int kStuckSteps = 12;
// Actions the probe tries before it calls a screen a dead end.
constexpr int kProbeActions = 80;
// A stage's board that takes no swap this long, with nothing open over it, is locked.
constexpr float kBoardLockSeconds = 40.f;
constexpr int kRecentSteps = 16;
constexpr int kStoreLatencyFrames = 30;

double GameTime() { return engine::Runtime::Get().time; }

std::string Short(const std::string& s, size_t n = 300) { return s.size() <= n ? s : s.substr(0, n) + "..."; }

}  // namespace

Json WalkReport::ToJson() const {
  Json faultList = Json::array();
  for (const WalkFault& f : faults)
    faultList.push_back({{"step", f.step}, {"kind", f.kind}, {"detail", f.detail}, {"recent", f.recent}});
  return Json{{"seed", seed},
              {"startStage", startStage},
              {"steps", steps},
              {"taps", taps},
              {"doubleTaps", doubleTaps},
              {"backs", backs},
              {"hintSwaps", hintSwaps},
              {"randomSwaps", randomSwaps},
              {"cellTaps", cellTaps},
              {"waits", waits},
              {"probes", probes},
              {"restarts", restarts},
              {"won", won},
              {"lost", lost},
              {"gameSeconds", static_cast<int>(gameSeconds)},
              {"popups", popups},
              {"scenes", scenes},
              {"warnings", warnings},
              {"faults", faultList}};
}

struct Walker::Impl {
  WalkOptions o;
  WalkReport report;
  WalkLedger ledger;
  std::mt19937_64 rng;
  std::deque<std::string> recent;
  int step = 0;
  int starts = 0;
  std::string clockNow;      // the game's clock when it last stopped
  double lostGameTime = 0;  // game time of runs before a restart
  // The screen last left, and when and at which step it was reached.
  WalkScreen base;
  double baseTime = 0;
  int baseStep = 0;
  double boardWaitSince = -1;
  double skill = 0.5;         // the share of hint moves in the stage being played
  std::string stageSeen;      // the stage entry that skill was drawn for
  // Calls a popup refused since the last check; each becomes a fault of the step it came in.
  std::vector<std::string> refusals;

  explicit Impl(WalkOptions options) : o(std::move(options)), rng(o.seed * 0x9E3779B97F4A7C15ULL + 1) {
    report.seed = o.seed;
    report.startStage = o.startStage;
    // Each seed plays on a day of its own, in the morning.
    clockNow = engine::DateTime::ParseIso("2026-12-01T09:00:00")->AddDays(static_cast<int>(o.seed % 90)).ToIso();
  }

  double Uniform() { return std::uniform_real_distribution<double>(0, 1)(rng); }
  uint64_t Pick(uint64_t n) { return n == 0 ? 0 : rng() % n; }

  Json Do(const Json& cmd) { return engine::Driver::Get().ExecuteJson(cmd); }

  void Fault(const std::string& kind, const std::string& detail) {
    WalkFault f{step, kind, detail, std::vector<std::string>(recent.begin(), recent.end())};
    if (o.trace) o.trace("FAULT " + kind + ": " + detail);
    report.faults.push_back(std::move(f));
  }

  void Note(const std::string& line) {
    recent.push_back(line);
    while (recent.size() > kRecentSteps) recent.pop_front();
    if (o.trace) o.trace(line);
  }

  // A call that no popup takes is a fault where it was sent: the offer that does not know how to
  // leave leaves the player on a screen with no way on.
  void CheckRefusals(const std::string& during) {
    for (const std::string& line : refusals) Fault("refused call", during + ": " + line);
    refusals.clear();
  }

  // -------------------------------------------------------------- the game's start

  // The game as the app starts it, on this walk's profile: the first start makes the profile,
  // later ones (after the app quit, or after a dead end the player could only leave by killing
  // the app) reopen it.
  bool Start() {
    namespace fs = std::filesystem;
    const bool first = starts == 0;
    if (!first) {
      lostGameTime += GameTime();
      auto answer = Do({{"do", "clock"}});
      if (answer.value("ok", false)) clockNow = answer.value("now", clockNow);
    }
    engine::Runtime::Reset();
    engine::Input::ResetState();
    engine::KeyValueStore::ResetDefault();
    engine::Device::Reset();
    engine::Device::SetScreenSize(kScreenWidth, kScreenHeight);
    board::StageManager::StageNumber = 0;
    if (first) {
      std::error_code ec;
      fs::remove_all(o.profileDir, ec);
      fs::create_directories(o.profileDir, ec);
    }
    AppOptions a;
    a.headless = true;
    a.dataDir = o.profileDir;
    a.assetsDir = o.assetsDir;
    a.seed = o.seed * 1000 + static_cast<uint64_t>(starts);
    a.script = "-";
    ++starts;
    if (!SetUpGame(a)) return false;
    // A player comes back a minute after the quit, or one time in three the next day.
    auto t = engine::DateTime::ParseIso(clockNow);
    if (t && !first) t = Pick(3) == 0 ? t->AddDays(1) : t->AddSeconds(60);
    Do({{"do", "clock"}, {"iso", t ? t->ToIso() : clockNow}, {"utc_offset_minutes", 0}});
    if (first && o.startStage > 0) SetUpProfile();
    // A real store takes its time to answer: a quick second press comes before the answer.
    Do({{"do", "service"}, {"name", "store"}, {"set", {{"latency", kStoreLatencyFrames}}}});
    Json boot = Do({{"do", "load"}, {"scene", "LoadScene"}});
    Json reached = Do({{"do", "until"}, {"scene", "MainScene"}, {"timeout", 60}});
    CheckRefusals("the boot");
    if (!reached.value("ok", false)) {
      Fault("no answer", "the boot did not reach the main scene: " + Short(reached.dump()));
      return false;
    }
    base = WalkScreen::Look();
    baseTime = GameTime();
    baseStep = step;
    boardWaitSince = -1;
    return true;
  }

  // A player who got as far as the stage asked for: every stage before it cleared with one to
  // three stars, a purse and a few boosters of the walk's own.
  void SetUpProfile() {
    auto* p = foundation::PlayerData::GetInstance();
    if (!p) return;
    const int cleared = o.startStage - 1;
    p->SetPresentLevel(cleared);
    for (int s = 1; s <= cleared; ++s) p->SetLevelStartCount(s, 1 + static_cast<int>(Pick(3)));
    p->SetGold(static_cast<int>(Pick(6000)));
    p->SetItemHammer(static_cast<int>(Pick(4)));
    p->SetItemCross(static_cast<int>(Pick(4)));
    p->SetItemBomb(static_cast<int>(Pick(4)));
    p->SetItemColor(static_cast<int>(Pick(4)));
  }

  // -------------------------------------------------------------- steps

  struct Action {
    Json cmd;
    std::string label;
    enum Kind { Tap, Back, Hint, Swap, Cell, Wait, DoubleTap } kind;
  };

  Action Tap(const std::string& name) { return {{{"do", "tap"}, {"name", name}}, "tap " + name, Action::Tap}; }
  // Two presses as quick as a finger makes them, before the game has answered the first.
  Action DoubleTap(const std::string& name) {
    return {{{"do", "tap"}, {"name", name}}, "double tap " + name, Action::DoubleTap};
  }
  Action Back() { return {{{"do", "key"}, {"key", "back"}}, "back", Action::Back}; }
  Action Wait() { return {{{"do", "seconds"}, {"s", 0.5}}, "wait", Action::Wait}; }

  // Stage buttons are many on the map: together they weigh as two other buttons, so that the
  // map's widgets are opened as often as stages are entered.
  // On the bare map a player mostly enters a stage: a stage button in view is tapped four times
  // in ten.
  std::string RandomTappable(const std::vector<std::string>& names, bool bareMap = false) {
    std::vector<std::string> others, stages;
    for (const auto& n : names)
      if (!WalkScreen::IsStageButton(n)) others.push_back(n);
      else if (WalkScreen::OnScreen(n)) stages.push_back(n);
    const double stageShare = stages.empty() ? 0 : bareMap ? 0.4 : 2.0 / (others.size() + 2.0);
    if (!stages.empty() && (others.empty() || Uniform() < stageShare)) return stages[Pick(stages.size())];
    return others.empty() ? std::string() : others[Pick(others.size())];
  }

  Action Choose(const WalkScreen& s) {
    if (s.scene == "GameScene") {
      const std::string entry = std::to_string(starts) + "/" + std::to_string(board::StageManager::StageNumber) + "/" +
                                std::to_string(report.scenes["MainScene"]);
      if (entry != stageSeen) {
        stageSeen = entry;
        static const double kSkills[] = {0.9, 0.5, 0.1};
        skill = kSkills[Pick(3)];
      }
    }
    const bool onBoard = s.scene == "GameScene" && s.popups.empty() && !s.curtain;
    if (onBoard && WalkScreen::BoardReady()) {
      if (Json practice = WalkScreen::PracticeSwap(); !practice.is_null() && Uniform() < 0.8) {
        Json cmd{{"do", "swap"}, {"x", practice["x"]}, {"y", practice["y"]}, {"dir", practice["dir"]}};
        return {cmd, "practice swap " + practice.dump(), Action::Swap};
      }
      const double r = Uniform();
      // How well this play goes: each stage entered gets a player who takes the hint move
      // nine times in ten, half the time or once in ten, and otherwise some move that matches.
      // A player on the board mostly plays: the board's buttons and the back key are pressed
      // now and then, so that a stage is usually played to its end.
      if (r < 0.93) {
        if (Uniform() < skill) return {{{"do", "play_hints"}, {"moves", 1}}, "hint swap", Action::Hint};
        Json m = WalkScreen::RandomMatchingSwap(rng());
        if (!m.is_null()) {
          Json cmd{{"do", "swap"}, {"x", m["x"]}, {"y", m["y"]}, {"dir", m["dir"]}};
          return {cmd, "swap " + cmd.dump(), Action::Swap};
        }
        static const char* kDirs[] = {"UP", "LEFT", "RIGHT", "DOWN"};
        Json cell = WalkScreen::RandomCell(rng());
        if (!cell.is_null()) {
          Json cmd{{"do", "swap"}, {"x", cell["x"]}, {"y", cell["y"]}, {"dir", kDirs[Pick(4)]}};
          return {cmd, "swap " + cmd.dump(), Action::Swap};
        }
      }
      if (r < 0.955) {
        Json cell = WalkScreen::RandomCell(rng());
        if (!cell.is_null()) {
          Json cmd{{"do", "tapcell"}, {"x", cell["x"]}, {"y", cell["y"]}};
          return {cmd, "tapcell " + cell.dump(), Action::Cell};
        }
      }
      if (r < 0.99 && !s.tappable.empty()) return Tap(RandomTappable(s.tappable));
      return Back();
    }
    if (s.curtain || s.tappable.empty()) return Uniform() < 0.9 ? Wait() : Back();
    // A board between moves: mostly let it run; a booster taken waits for the cell it is to hit.
    if (onBoard) {
      const double r = Uniform();
      if (r < 0.5) return Wait();
      if (r < 0.8)
        if (Json cell = WalkScreen::RandomCell(rng()); !cell.is_null())
          return {{{"do", "tapcell"}, {"x", cell["x"]}, {"y", cell["y"]}}, "tapcell " + cell.dump(), Action::Cell};
    }
    if (Uniform() < 0.15) return Back();
    const std::string name = RandomTappable(s.tappable, s.scene == "MainScene" && s.popups.empty());
    return Uniform() < 0.05 ? DoubleTap(name) : Tap(name);
  }

  // Popups that came up during the step are evidence of their own.
  std::vector<engine::Handle<engine::GameObject>> shown;
  void Saw(const WalkScreen&) {
    for (engine::GameObject* g : WalkScreen::PopupObjects()) {
      bool known = false;
      for (const auto& h : shown) known = known || h.GetEvenIfDying() == g;
      if (known) continue;
      shown.emplace_back(g);
      ledger.Add("shown " + g->name());
    }
  }

  // Runs frames until the screen stays the same for half a second (or `most` seconds pass).
  void Settle(float most) {
    const double until = GameTime() + most;
    std::string last = WalkScreen::Look().Signature();
    int calm = 0;
    while (GameTime() < until && !engine::Device::QuitRequested()) {
      engine::Driver::RunFrames(10);
      WalkScreen now = WalkScreen::Look();
      Saw(now);
      const std::string sig = now.Signature();
      const bool busyBoard = now.scene == "GameScene" && now.popups.empty() && !now.curtain && !WalkScreen::BoardReady();
      calm = sig == last && !busyBoard ? calm + 1 : 0;
      last = sig;
      if (calm >= 3) return;
    }
  }

  void Count(const Action& a) {
    switch (a.kind) {
      case Action::Tap: ++report.taps; break;
      case Action::DoubleTap: ++report.doubleTaps; break;
      case Action::Back: ++report.backs; break;
      case Action::Hint: ++report.hintSwaps; break;
      case Action::Swap: ++report.randomSwaps; break;
      case Action::Cell: ++report.cellTaps; break;
      case Action::Wait: ++report.waits; break;
    }
  }

  // One step: the action, the game's answer, the screen settled, the checks. False when the
  // walk cannot go on in this run (the app quit, or the game stopped answering).
  bool Perform(const Action& a, const char* why = "") {
    ++step;
    ++report.steps;
    Count(a);
    ledger.Begin(a.label);
    if (a.kind == Action::Back)  // the back key acts on one of them, as each popup decides
      for (engine::GameObject* g : WalkScreen::PopupObjects()) ledger.Add("back " + g->name());
    shown.clear();
    std::vector<std::pair<engine::Handle<engine::GameObject>, std::string>> open;
    for (engine::GameObject* g : WalkScreen::PopupObjects()) {
      shown.emplace_back(g);
      open.emplace_back(g, g->name());
    }
    const uint64_t frameBefore = engine::Runtime::Get().frameCount();
    const auto wallBefore = std::chrono::steady_clock::now();
    Json answer = Do(a.cmd);
    if (a.kind == Action::DoubleTap && answer.value("ok", false) && !engine::Device::QuitRequested()) answer = Do(a.cmd);
    if (!answer.is_object() || !answer.contains("ok")) {
      Fault("no answer", a.label + " got " + Short(answer.dump()));
      return false;
    }
    const std::string error = answer.value("error", std::string());
    // A refusal is an answer; a failure inside the game is a fault.
    if (error.rfind("failed:", 0) == 0) Fault("game error", a.label + ": " + Short(error));
    if (!engine::Device::QuitRequested()) Settle(a.kind == Action::Wait ? 0.f : 4.f);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    if (engine::Runtime::Get().frameCount() == frameBefore && a.kind != Action::Wait && !engine::Device::QuitRequested())
      if (answer.value("ok", false)) Fault("no answer", a.label + " ran no frame");
    CheckRefusals(a.label);
    WalkScreen now = WalkScreen::Look();
    Saw(now);
    for (const auto& [handle, name] : open)
      if (!handle.Get()) ledger.Add("closed " + name);
    for (const auto& p : now.popups) ++report.popups[p];
    ++report.scenes[now.scene];
    if (const std::string problem = ledger.Check(); !problem.empty()) Fault("coins", problem);
    if (a.kind == Action::DoubleTap) {
      int started = 0;
      for (const std::string& e : ledger.Evidence()) started += e.rfind("store InitiatePurchase", 0) == 0;
      if (started > 1) Fault("coins", "one quick double press started " + std::to_string(started) + " purchases: " + a.label);
    }
    const char* boardNow = now.scene != "GameScene" || !now.popups.empty() ? "" : WalkScreen::BoardReady() ? " [ready]" : " [busy]";
    Note("step " + std::to_string(step) + why + " " + a.label + (error.empty() ? "" : " (refused)") + " -> " +
         Short(now.Signature(), 400) + boardNow + (wall > 20 ? " [" + std::to_string(static_cast<int>(wall)) + " s]" : ""));
    if (engine::Device::QuitRequested()) {
      Note("the game quit; it is started again");
      return false;
    }
    if (now.LeftFrom(base)) {
      base = now;
      baseTime = GameTime();
      baseStep = step;
    }
    CheckBoard(now);
    return true;
  }

  // A stage's board that neither takes a swap nor ends, with nothing over it.
  void CheckBoard(const WalkScreen& now) {
    auto* stage = board::StageManager::GetInstance();
    const bool waiting = now.scene == "GameScene" && now.popups.empty() && !now.curtain && stage && !stage->GameClear &&
                         !stage->VictoryLogicShow && stage->PreMoveCount > 0 && !WalkScreen::BoardReady();
    if (!waiting) {
      boardWaitSince = -1;
      return;
    }
    if (boardWaitSince < 0) boardWaitSince = GameTime();
    if (GameTime() - boardWaitSince > kBoardLockSeconds) {
      Fault("dead end", "the board has taken no swap for " + std::to_string(static_cast<int>(kBoardLockSeconds)) +
                            " s with nothing over it: " + Short(now.Signature()));
      boardWaitSince = -1;
    }
  }

  // The screen has not been left for a while: tries the back key and every tappable object in
  // turn (coming back through whatever they open), each given 10 s of game time, until one
  // leaves the screen. None leaving it is a dead end.
  bool Probe(std::string& tried) {
    ++report.probes;
    const WalkScreen start = base;
    std::map<std::string, std::set<std::string>> done;
    for (int n = 0; n < kProbeActions; ++n) {
      WalkScreen cur = WalkScreen::Look();
      if (cur.LeftFrom(start)) return true;
      std::vector<std::string> options{"back"};
      int stageButtons = 0;
      for (const auto& t : cur.tappable)
        if (!WalkScreen::IsStageButton(t) || ++stageButtons <= 2) options.push_back(t);
      std::set<std::string>& here = done[cur.Signature()];
      std::string next;
      for (const auto& opt : options)
        if (!here.count(opt)) {
          next = opt;
          break;
        }
      if (next.empty()) return false;
      here.insert(next);
      tried += (tried.empty() ? "" : ", ") + next;
      const Action a = next == "back" ? Back() : Tap(next);
      if (!Perform(a, " (probe)")) return true;  // the app quit: that leaves the screen
      // Given the rest of its 10 s to act.
      const double until = GameTime() + kLeaveSeconds;
      while (GameTime() < until) {
        WalkScreen now = WalkScreen::Look();
        if (now.LeftFrom(start) || now.Signature() != cur.Signature()) break;
        engine::Driver::RunFrames(30);
      }
      CheckRefusals(a.label + " (probe, waiting)");
      if (WalkScreen::Look().LeftFrom(start)) {
        base = WalkScreen::Look();
        baseTime = GameTime();
        baseStep = step;
        return true;
      }
    }
    return false;
  }

  WalkReport Run() {
    const int sink = engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Warning && level != engine::LogLevel::Error) return;
      if (report.warnings.size() < 200 || report.warnings.count(line)) ++report.warnings[Short(line, 200)];
    });
    // The walk's own refusal check stands in for the caller's (a test's) while it runs.
    const auto earlierHandler = scenes::PopupCalls::RefusalHandler();
    scenes::PopupCalls::SetRefusalHandler([this](const std::string& line) { refusals.push_back(line); });
    bool running = Start();
    while (running && report.steps < o.steps && static_cast<int>(report.faults.size()) < o.maxFaults) {
      const WalkScreen s = WalkScreen::Look();
      if (!Perform(Choose(s))) {
        running = Start();
        ++report.restarts;
        continue;
      }
      const bool stuck = step - baseStep >= kStuckSteps && GameTime() - baseTime >= kLeaveSeconds;
      if (!stuck) continue;
      std::string tried;
      const std::string where = base.Signature();
      if (!Probe(tried)) {
        Fault("dead end", "no tap nor the back key leaves " + Short(where, 400) + " (tried " + Short(tried, 600) + ")");
        running = Start();  // as a player would: kill the app and open it again
        ++report.restarts;
      }
    }
    CheckRefusals("the walk's last frames");
    report.won = ledger.wins();
    report.lost = ledger.losses();
    report.gameSeconds = lostGameTime + GameTime();
    if (o.atEnd) o.atEnd();
    engine::Log::RemoveSink(sink);
    scenes::PopupCalls::SetRefusalHandler(earlierHandler);
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    board::StageManager::StageNumber = 0;
    return report;
  }
};

Walker::Walker(WalkOptions options) : options_(std::move(options)) {}

WalkReport Walker::Run() {
  Impl impl(options_);
  return impl.Run();
}

}  // namespace walk
