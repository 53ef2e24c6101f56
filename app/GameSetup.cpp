#include "app/GameSetup.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "app/AutoPlay.h"
#include "app/AutoTest.h"
#include "app/LayoutCheck.h"

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/core/Device.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessMemory.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "engine/render/RenderDriver.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Window.h"
#include "engine/ui/Localize.h"
#include "engine/ui/UiDriver.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "board/BoardDriver.h"
#include "board/DropLogic.h"
#include "board/GameScene.h"
#include "board/ObstacleDriver.h"
#include "board/StageManager.h"
#include "board/TurnDriver.h"
#include "editor/EditorAutoModeControll.h"
#include "editor/EditorEngine.h"
#include "editor/EditorScenes.h"
#include "presentation/PresentationDriver.h"
#include "rewards/RewardsDump.h"
#include "rewards/StarRewardsSetup.h"
#include "foundation/DataContainer.h"
#include "popups/HintPlayDriver.h"
#include "popups/StagePopups.h"
#include "popups/SystemPopups.h"
#include "popups/TutorialDriver.h"
#include "rewards/DailyEventsSetup.h"
#include "scenes/WorldMapDriver.h"
#include "scenes/WorldMapView.h"
#include "foundation/FoundationDataDriver.h"
#include "foundation/GameDataObject.h"
#include "foundation/PlayerData.h"
#include "services/BuildOptionManager.h"
#include "services/ServiceHub.h"
#include "services/ServicesDriver.h"
#include "scenes/BootHooks.h"
#include "scenes/PopupManager.h"
#include "scenes/SafeAreaController.h"
#include "scenes/SceneFlow.h"
#include "scenes/ScenesDriver.h"
#include "scenes/LayoutDump.h"

void RegisterFoundationDriver();

namespace {

void RegisterDriverVerbs() {
  engine::RegisterRenderDriver();
  engine::ui::RegisterUiDriver();
  RegisterFoundationDriver();
  foundation::RegisterFoundationDataDriver();
  RegisterBoardDriver();
  RegisterTurnDriver();
  RegisterObstacleDriver();
  RegisterPresentationDriver();
  RegisterHintPlayDriver();
  engine::Driver::Get().AddDumpSection("build", [] {
    return engine::Json{{"releaseStage", services::BuildOptionManager::releaseStage()},
                        {"stageFiles", services::BuildOptionManager::StageFiles().size()}};
  });
  popups::RegisterTutorialDriver();
  editor::RegisterEditorDriver();
  RegisterServicesDriver();
  // The world map's "tap" extends the scene flow's.
  scenes::RegisterScenesDriver();
  scenes::RegisterWorldMapDriver();
  scenes::LayoutDump::Register();
  rewards::RewardsDump::Register();
}

void RegisterScenes() {
  RegisterGameScene();
  editor::RegisterEditorScenes();
  scenes::SceneFlow::Register();
  scenes::AddWorldMapToMainScene();
  RegisterStagePopups();
  rewards::StarRewardsSetup::Register();
  rewards::RegisterDailyEvents();
  RegisterSystemPopups();
}

std::unique_ptr<engine::AudioBackend> Speakers(bool withSpeakers) {
  if (!withSpeakers) return nullptr;
  return std::make_unique<engine::SdlMixerAudioBackend>([](const std::string& l) { engine::Log::Warning(l); });
}

// The objects that hold the player state, the services and the game data for the whole run.
// Made at start, so that a scene loaded without the boot (the scripted driver, the auto-play,
// tests) finds them; the boot loads the player state and the game data again, in its own order.
void CreateKeptObjects(bool withSpeakers, const std::string& servicesFile) {
  CreatePlayerStateObject();
  services::ServiceHub::CreateServiceObjects(servicesFile);
  foundation::CreateGameDataObject(Speakers(withSpeakers));
  rewards::StarRewardsSetup::CreateKeptObjects();
}

bool ApplySafeArea(const AppOptions& o) {
  if (o.safeArea.empty()) return true;
  std::string error;
  auto safe = scenes::SafeAreaController::ParseSafeArea(o.safeArea, &error);
  if (!safe) {
    std::cerr << "--safe-area: " << error << "\n";
    return false;
  }
  engine::Device::SetSafeArea(*safe);
  return true;
}

void LogDataFolders() {
  std::string more;
  for (const std::string& f : engine::Resources::Folders()) more += ", then " + f;
  engine::Log::Info("game data from ", engine::Resources::Root(), more);
}

// The first stage's opening played once and let go, as a loading screen readies the game: each
// stage process forked afterwards finds the object table grown, the type look-ups made, the
// allocator's pages for a play's objects and effects in use before and the play's code run, so
// that its first play starts about as warm as its later ones. Each play deals from its own seed;
// what plays keep from one to the next (the refill timer) is put back as it was.
void PreloadPlayScene() {
  constexpr int kOpeningFrames = 30;
  const int stage = board::StageManager::StageNumber;
  const bool wasAuto = editor::EditorAutoModeControll::_isAutoMode;
  const float refill = board::LogicStates::DropLogic::createTime;
  // As the stage processes play: no tutorial or popup is asked for.
  editor::EditorAutoModeControll::_isAutoMode = true;
  board::StageManager::StageNumber = 1;
  auto& rt = engine::Runtime::Get();
  engine::SceneManager::LoadScene("GameScene");
  for (int i = 0; i < kOpeningFrames; ++i) rt.Step();
  engine::SceneManager::UnloadAll();
  board::LogicStates::DropLogic::createTime = refill;
  board::StageManager::StageNumber = stage;
  editor::EditorAutoModeControll::_isAutoMode = wasAuto;
}

}  // namespace

bool SetUpGame(const AppOptions& o) {
  // Loading then takes its pages in one go rather than one fault at a time.
  engine::ProcessMemory::Ready();
  if (!o.dataDir.empty()) engine::KeyValueStore::SetDefaultPath(o.dataDir + "/prefs.sqlite");
  if (!o.assetsDir.empty()) engine::Resources::SetRoot(o.assetsDir);
  for (const std::string& more : o.moreAssetsDirs) engine::Resources::AddFolder(more);
  // Without its data the game cannot start; better said plainly than a crash further on.
  if (std::string error; !engine::Resources::CheckRoot(&error)) {
    engine::Log::Error(error);
    std::cerr << error << "; the game cannot start\n";
    return false;
  }
  LogDataFolders();
  foundation::DataContainer::SetReleasedStageSource([] { return services::BuildOptionManager::releaseStage(); });
  services::BuildOptionManager::CheckStageFiles();
  // A new deal every play; the seed is logged so that a play can be dealt again with --seed.
  uint64_t seed = o.seed.value_or(0);
  if (!o.seed) {
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    seed = ((static_cast<uint64_t>(std::random_device{}()) << 20) ^ now) & ((1ULL << 62) - 1);
    engine::Log::Info("random seed ", seed, " (--seed ", seed, " deals this play again)");
  }
  engine::Random::Seed(seed);
  engine::SpriteLibrary::Get().UseCatalogue(&foundation::GamePictureCatalogue());
  RegisterScenes();
  RegisterDriverVerbs();
  const bool speakers = !o.headless;
  scenes::BootHooks::makeAudio = [speakers] { return Speakers(speakers); };
  CreateKeptObjects(speakers, o.servicesFile);
  // Read once here, as the boot reads its data, rather than in the middle of the first stage.
  engine::AnimatorControllerLibrary::LoadAll();
  engine::ui::Localize::Table();
  // What loading used up of the reserve is made good, so that the first play grows into it.
  engine::ProcessMemory::Ready();
  return true;
}

bool SetUpGameForStageProcesses(const AppOptions& o) {
  engine::KeyValueStore::SetDefaultInMemory(true);
  if (!SetUpGame(o)) return false;
  // Started once here rather than on each stage process's first frame.
  if (auto* hub = services::ServiceHub::GetInstance()) hub->StartServices();
  PreloadPlayScene();
  engine::ProcessMemory::Ready();
  return true;
}

namespace {

// The stage editor is entered without the boot: on the stage asked for, or on its stage list.
bool OpenEditor(int stage) {
  engine::Json cmd = {{"do", "load"}, {"scene", stage > 0 ? editor::EditorEngine::kSceneName : editor::EditorEngine::kSelectSceneName}, {"stage", stage}};
  engine::Json answer = engine::Driver::Get().ExecuteJson(cmd);
  if (!answer.value("ok", false)) {
    std::cerr << "stage " << stage << " could not be opened: " << answer.value("error", std::string("?")) << "\n";
    return false;
  }
  return true;
}

// The game starts at its first scene; a stage asked for on the command line is entered from the
// main scene through the loading curtain, as a stage button enters it.
void Boot(int stage) {
  engine::SceneManager::LoadScene(scenes::SceneFlow::kFirstScene);
  if (stage <= 0) return;
  auto entered = std::make_shared<bool>(false);
  engine::Runtime::Get().AddSystem(engine::FramePhase::AfterFrame, [entered, stage] {
    if (*entered) return;
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    scenes::PopupManager* host = scenes::PopupManager::instance();
    if (!active || active->name() != "MainScene" || !host) return;
    *entered = true;
    host->InputStageNumber(stage);
    host->CallLoadingTutorialPop("GameScene", 0);
  });
}

}  // namespace

int RunGame(const AppOptions& o) {
  if (o.autotestStage > 0)
    return RunAutoTestStage(o.autotestStage, o.playsGiven ? o.plays : editor::EditorAutoModeControll::TestCount,
                            o.seed.value_or(1), std::filesystem::path(engine::KeyValueStore::DefaultPath()).parent_path().string(),
                            std::cout);
  if (o.autoplay) {
    if (o.stage <= 0) {
      std::cerr << "--autoplay needs --stage N\n";
      return 2;
    }
    return RunAutoPlay(o.stage, o.plays, o.seed.value_or(1), std::cout);
  }
  if (o.layoutCheck) {
    if (!ApplySafeArea(o)) return 2;
    LayoutCheckOptions check{o.layoutLanguages, o.layoutScreens, !o.safeArea.empty(), o.layoutShots};
    return RunLayoutCheck(check, std::cout);
  }
  if (!o.script.empty()) {
    // A script plays on the device the command line describes, notch included.
    if (!ApplySafeArea(o)) return 2;
    if (o.script == "-") return engine::Driver::Get().RunScript(std::cin, std::cout) == 0 ? 0 : 1;
    std::ifstream in(o.script);
    if (!in) {
      std::cerr << "cannot read script " << o.script << "\n";
      return 2;
    }
    return engine::Driver::Get().RunScript(in, std::cout) == 0 ? 0 : 1;
  }
  if (!o.headless) {
    engine::Device::SetHandUrlsToDesktop(true);
    engine::WindowOptions options;
    if (o.editor) options = {"Gleams Quarry stage editor", 1280, 800, true, false, true};
    if (auto window = engine::Window::Open(options)) {
      if (!ApplySafeArea(o)) return 2;
      if (o.editor) {
        if (!OpenEditor(o.stage)) return 1;
      } else {
        Boot(o.stage);
      }
      engine::WindowLoopOptions loop;
      loop.fast = o.fast;
      loop.maxFrames = o.frames > 0 ? o.frames : 0;
      loop.finalShot = o.windowShot;
      engine::RunWindowLoop(*window, loop);
      return 0;
    }
    std::cerr << "no window could be opened; running headless\n";
  }
  if (!ApplySafeArea(o)) return 2;
  if (o.editor) {
    if (!OpenEditor(o.stage)) return 1;
  } else {
    Boot(o.stage);
  }
  int frames = o.frames >= 0 ? o.frames : 600;
  for (int i = 0; i < frames && !engine::Device::QuitRequested(); ++i) engine::Runtime::Get().Step();
  return 0;
}
