// The game as the app sets it up, in this process, on a scratch profile: every scene and driver
// verb registered, and a small popup that exists only in the tests, which any template field can
// hold so that the host and the opening chain are exercised without the popups of later folders.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "board/StageManager.h"
#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/core/Json.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/driver/Driver.h"
#include "foundation/PlayerData.h"
#include "scenes/BootHooks.h"
#include "scenes/LoadingImageManager.h"
#include "scenes/PopupList.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "scenes/PopupSetting.h"

// A plain popup: dims the screen, closes with its clip, closes on the back key and its button.
class ProbePopup : public scenes::PopupSetting {
 public:
  int received = -1;
  std::string receivedCall;
  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override { OpenHabits(); }
  void OffPopupSetting() override { CloseHabits(); }
  void OnButtonClick() override { PlayButtonSound(); }
  // Stands in for any popup, so it takes every call a template is sent.
  bool Receive(std::string_view call, const std::vector<engine::MessageArg>& args) override {
    receivedCall = call;
    if (!args.empty() && std::holds_alternative<int>(args[0])) received = std::get<int>(args[0]);
    return true;
  }

  static engine::PrefabRef Template(const std::string& field) {
    return engine::MakePrefab(field, [](engine::GameObject& g) {
      scenes::PopupPanel::Root(g);
      auto* p = g.AddComponent<ProbePopup>();
      engine::GameObject& panel = scenes::PopupPanel::Panel(g, {700, 700});
      scenes::PopupPanel::Label(panel, "Line", "probe", {0, -80}, {600, 100}, 50);
      engine::ui::Button& close = scenes::PopupPanel::Button(panel, "CloseButton", "Close", {0, 200});
      engine::Handle<ProbePopup> self(p);
      close.onClick.AddListener([self] {
        if (ProbePopup* q = self.Get()) q->OffPopupSetting();
      });
    });
  }
};

class ScenesTest : public ::testing::Test {
 protected:
  // boots: as the game's own run, without the scripted driver.
  void SetUpGameFor(bool boots) {
    namespace fs = std::filesystem;
    dir_ = (fs::temp_directory_path() / ("gq_scenes_" + std::to_string(::getpid()))).string();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::Runtime::Reset();
    engine::Device::Reset();
    engine::Device::SetScreenSize(720, 1280);
    engine::Log::TakeRecent();
    engine::CrashLog::Clear();
    AppOptions o;
    o.headless = true;
    o.dataDir = dir_;
    if (const char* assets = std::getenv("GQ_ASSETS")) o.assetsDir = assets;
    else o.assetsDir = GQ_SOURCE_DIR "/assets";
    if (!boots) o.script = "-";
    ASSERT_TRUE(SetUpGame(o));
  }
  void SetUp() override { SetUpGameFor(false); }
  void TearDown() override {
    for (const auto& f : registered_) scenes::PopupList::UnregisterTemplate(f);
    engine::Input::ResetState();
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    board::StageManager::StageNumber = 0;
  }

  void Probe(const std::string& field) {
    scenes::PopupList::RegisterTemplate(field, ProbePopup::Template(field));
    registered_.push_back(field);
  }
  engine::Json Do(const engine::Json& cmd) {
    engine::Json answer = engine::Driver::Get().ExecuteJson(cmd);
    EXPECT_TRUE(answer.value("ok", false)) << cmd.dump() << " -> " << answer.dump();
    return answer;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Step();
  }
  std::string Scene() const {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
  scenes::PopupManager& Host() {
    scenes::PopupManager* h = scenes::PopupManager::instance();
    EXPECT_NE(h, nullptr);
    return *h;
  }
  bool LogHas(const std::vector<std::string>& lines, const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  std::string dir_;
  std::vector<std::string> registered_;
};
