#include "app/LayoutCheck.h"

#include <functional>
#include <map>
#include <optional>
#include <ostream>

#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/driver/Driver.h"
#include "foundation/LanguageManager.h"
#include "scenes/LayoutDump.h"
#include "scenes/PopupList.h"
#include "scenes/PopupManager.h"
#include "scenes/SafeAreaController.h"
#include "scenes/TappableList.h"

namespace {

using engine::Json;

// A stage without a lesson at its start, so its panels show as a player mostly sees them.
constexpr int kPanelStage = 12;
// Templates whose opening leaves the scene (the loading curtain loads the next one).
const char* const kLeavesTheScene[] = {"Popup_LoadingTutorial"};

Json Do(const Json& cmd) {
  Json answer = engine::Driver::Get().ExecuteJson(cmd);
  if (!answer.value("ok", false)) engine::Log::Warning("layout check: ", cmd.dump(), " answered ", answer.dump());
  return answer;
}

void Frames(int n) { engine::Driver::RunFrames(n); }

std::string ActiveScene() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->name() : std::string();
}

// Every popup goes, as if each had been closed, so the next screen starts bare.
void CloseEverything() {
  for (int round = 0; round < 4; ++round) {
    auto popups = scenes::TappableList::AlivePopups();
    if (popups.empty()) break;
    for (auto& p : popups) engine::GameObject::Destroy(p.object);
    Frames(2);
  }
}

// Stages whose stars the check sets: 21 stars pay for a star chest.
constexpr int kStarredStages = 7;

// The main scene at a stage: the player's progress set, the scene entered, the opening chain
// and the intro put away. With rewards waiting, the first stages have three stars each (a star
// chest to open) and the premium ticket has levels to claim, so the map's ticket button says so.
void MainSceneAt(int presentLevel, bool rewards = false) {
  Json player{{"PresentLevel", presentLevel},
              {"PrimiumTicketLevel", rewards ? 5 : 0},
              {"PrimiumTicketStar", rewards ? 3 : 0},
              {"PrimiumTicketReceiveLevel_free", 0},
              {"StarBoxOpenCount", 0}};
  for (int s = 1; s <= kStarredStages; ++s) player["Star_Level" + std::to_string(s)] = rewards ? 3 : 0;
  Do({{"do", "player_set"}, {"player", player}});
  Do({{"do", "load"}, {"scene", "MainScene"}});
  Frames(20);
  if (engine::GameObject* play = engine::GameObject::Find("PlayButton")) {
    (void)play;
    Do({{"do", "tap"}, {"name", "PlayButton"}});
  }
  Frames(90);
  CloseEverything();
  Frames(30);
}

void StageScene(int stage) {
  Do({{"do", "load"}, {"scene", "GameScene"}, {"stage", stage}});
  Frames(150);
  CloseEverything();
  Frames(30);
}

scenes::PopupManager* Host() { return scenes::PopupManager::instance(); }

// A table field the game fills with no template in any scene: there is no popup to look at.
bool& Absent() {
  static bool absent = false;
  return absent;
}
void AbsentTemplate() { Absent() = true; }

struct Screen {
  std::string name;
  std::function<bool()> open;  // false: the screen could not be shown (reported as a fault)
};

// Templates that show what their opener hands them, opened as play opens them: a bare one
// showed a booster offer with no picture or price and "+0" extra moves.
using Opener = std::function<void(scenes::PopupManager&)>;
const std::map<std::string, Opener>& Openers() {
  static const std::map<std::string, Opener> openers = {
      {"GetCoin", [](scenes::PopupManager& h) { h.GetCoin(300); }},
      // Kind 5: no network, the longest of the messages.
      {"Popup_TextLog", [](scenes::PopupManager& h) { h.CallTextLog(5); }},
      {"Popup_BuyToRemainMove", [](scenes::PopupManager& h) { h.OnBuyToRemainMove(0); }},
      {"Popup_CongratulationClear_IOS", [](scenes::PopupManager& h) { h.OnCongratulationClear_2(3, 1.f); }},
      {"Popup_MissionClear", [](scenes::PopupManager& h) { h.OnMissionClear(3, 1.f); }},
      {"Popup_ItemBuy", [](scenes::PopupManager& h) { h.OnClickBuyItem(0); }},
      {"Popup_ItemUse", [](scenes::PopupManager& h) {
         Do({{"do", "player_set"}, {"player", {{"ItemHammer", 2}}}});
         h.OnClickUseItem(0);
       }},
      {"Popup_Roulette", [](scenes::PopupManager& h) { h.OnClickRoulette(true); }},
      // The moves a reward adds count up on it as its clip plays.
      {"Popup_RemainMovePlus", [](scenes::PopupManager& h) { h.OnClickMovePlus(1); }},
  };
  return openers;
}

bool OpenTemplate(const std::string& field) {
  scenes::PopupManager* host = Host();
  if (!host) return false;
  CloseEverything();
  if (const auto opener = Openers().find(field); opener != Openers().end()) {
    const size_t before = scenes::TappableList::AlivePopups().size();
    opener->second(*host);
    if (scenes::TappableList::AlivePopups().size() <= before) return false;
  } else if (!host->Open(field)) {
    return false;
  }
  // Looked at once at rest: the weekly bonus's rewards fly from their day into its middle first.
  Frames(field == "Popup_WeeklyBonus" ? 110 : 45);
  return true;
}

std::vector<Screen> Screens() {
  std::vector<Screen> list;
  list.push_back({"worldmap_stage1", [] { MainSceneAt(0); return ActiveScene() == "MainScene"; }});
  list.push_back({"worldmap_stage100", [] { MainSceneAt(99); return ActiveScene() == "MainScene"; }});
  list.push_back({"worldmap_stage200", [] { MainSceneAt(199); return ActiveScene() == "MainScene"; }});
  list.push_back({"worldmap_all_cleared", [] { MainSceneAt(200); return ActiveScene() == "MainScene"; }});
  list.push_back({"worldmap_rewards_ready", [] { MainSceneAt(kStarredStages, true); return ActiveScene() == "MainScene"; }});
  list.push_back({"navigator", [] {
    MainSceneAt(99);
    Do({{"do", "tap"}, {"name", "NavigatorButton"}});
    Frames(60);
    return true;
  }});
  for (int level : {0, 99, 200}) {
    list.push_back({"row_list_stage" + std::to_string(level + 1), [level] {
      MainSceneAt(level);
      return Do({{"do", "tap"}, {"name", "RowListButton"}}).value("ok", false) && (Frames(60), true);
    }});
    list.push_back({"grid_list_stage" + std::to_string(level + 1), [level] {
      MainSceneAt(level);
      return Do({{"do", "tap"}, {"name", "GridListButton"}}).value("ok", false) && (Frames(60), true);
    }});
  }
  list.push_back({"shop_packages", [] {
    MainSceneAt(kStarredStages, true);
    Host()->OnClickShopMainButton(false);
    Frames(60);
    // The offer of the day opens over the shop once; the shop itself is what is looked at here.
    for (auto& p : scenes::TappableList::AlivePopups())
      if (p.object->name() == "Popup_LimitedShop") engine::GameObject::Destroy(p.object);
    Frames(10);
    return true;
  }});
  list.push_back({"shop_coins", [] {
    Do({{"do", "tap"}, {"name", "Popup_Shop_Package/CoinTab"}});
    Frames(30);
    return true;
  }});
  list.push_back({"settings", [] {
    MainSceneAt(kStarredStages, true);
    Host()->OnClickSetup();
    Frames(60);
    return true;
  }});
  // The star chest opened and claimed, its coins and boosters landed: the offer of one more for an ad.
  list.push_back({"star_chest_opened", [] {
    MainSceneAt(kStarredStages, true);
    if (!Do({{"do", "tap"}, {"name", "StarChestButton"}}).value("ok", false)) return false;
    Frames(60);
    if (!Do({{"do", "tap"}, {"name", "Popup_StarChestOpen/ChestButton"}}).value("ok", false)) return false;
    Frames(240);
    if (!Do({{"do", "tap"}, {"name", "Popup_StarChestOpen/ClaimButton"}}).value("ok", false)) return false;
    Frames(300);
    return true;
  }});
  // Every template the main scene's table holds, then those only a stage holds.
  for (const std::string& field : scenes::PopupList::FieldNames()) {
    if (field == scenes::PopupList::kTutorialsField) continue;
    bool skip = false;
    for (const char* s : kLeavesTheScene) skip = skip || field == s;
    if (skip) continue;
    list.push_back({"popup:" + field, [field] {
      scenes::PopupList* table = scenes::PopupList::GetInstance();
      if (ActiveScene() == "MainScene" && table && table->Get(field)) return OpenTemplate(field);
      if (ActiveScene() != "GameScene") StageScene(kPanelStage);
      table = scenes::PopupList::GetInstance();
      if (!table || !table->Get(field)) {
        MainSceneAt(kStarredStages, true);
        table = scenes::PopupList::GetInstance();
        if (!table || !table->Get(field)) return AbsentTemplate(), true;
      }
      return OpenTemplate(field);
    }});
  }
  list.push_back({"stage", [] { StageScene(kPanelStage); return ActiveScene() == "GameScene"; }});
  list.push_back({"stage_booster_chosen", [] {
    StageScene(kPanelStage);
    Do({{"do", "tap"}, {"name", "BoosterHammer"}});
    Frames(60);
    return true;
  }});
  // The first lesson's opening bubble, as a new player reaches it: past the mission guide.
  list.push_back({"stage_tutorial", [] {
    MainSceneAt(0);
    if (!Host()) return false;
    Host()->InputStageNumber(1);
    Host()->CallLoadingTutorialPop("GameScene", 0);
    Do({{"do", "until"}, {"scene", "GameScene"}, {"timeout", 20}});
    Frames(150);
    Do({{"do", "tap"}, {"name", "Popup_MissionGuid/GuideTapArea"}});
    Frames(150);
    return ActiveScene() == "GameScene";
  }});
  return list;
}

bool Wanted(const std::vector<std::string>& names, const std::string& screen) {
  if (names.empty()) return true;
  for (const std::string& n : names) {
    if (n == screen) return true;
    // "popup:" names every template, "worldmap" every map screen and so on.
    if (screen.rfind(n, 0) == 0) return true;
  }
  return false;
}

std::string Inset(const engine::Rect& safe) {
  const int top = engine::Device::ScreenHeight() - int(safe.y + safe.height);
  return top > 0 ? "top " + std::to_string(top) : "none";
}

}  // namespace

std::vector<std::string> LayoutCheckScreens() {
  std::vector<std::string> names;
  for (const Screen& s : Screens()) names.push_back(s.name);
  return names;
}

int RunLayoutCheck(const LayoutCheckOptions& options, std::ostream& out) {
  Do({{"do", "load"}, {"scene", "LoadDummy"}});
  Do({{"do", "until"}, {"scene", "MainScene"}, {"timeout", 60}});
  std::vector<int> languages = options.languages;
  if (languages.empty())
    for (int n = 1; n <= foundation::LanguageManager::kLanguageCount; ++n) languages.push_back(n);
  const float W = float(engine::Device::ScreenWidth()), H = float(engine::Device::ScreenHeight());
  std::vector<std::optional<engine::Rect>> insets;
  if (options.deviceSafeArea) insets.push_back(std::nullopt);
  else insets = {engine::Rect{0, 0, W, H}, engine::Rect{0, 0, W, H - 200}, engine::Rect{0, 0, W, H - 280}};
  const std::vector<Screen> screens = Screens();
  int looked = 0, faults = 0, absent = 0;
  std::map<std::string, int> byKind;
  for (const auto& inset : insets) {
    for (int language : languages) {
      Do({{"do", "language"}, {"value", language}});
      for (const Screen& screen : screens) {
        if (!Wanted(options.screens, screen.name)) continue;
        // The safe area is set again on every screen: a scene built later fits to it as it wakes.
        if (inset) Do({{"do", "set"}, {"safe_area", Json::array({inset->x, inset->y, inset->width, inset->height})}});
        Absent() = false;
        const bool shown = screen.open();
        if (Absent()) {
          ++absent;
          continue;
        }
        if (inset) Do({{"do", "set"}, {"safe_area", Json::array({inset->x, inset->y, inset->width, inset->height})}});
        Frames(2);
        ++looked;
        auto* lm = foundation::LanguageManager::GetInstance();
        Json where{{"screen", screen.name},
                   {"language", language},
                   {"language_name", lm ? Json(lm->LanguageName(language)) : Json(nullptr)},
                   {"inset", Inset(engine::Device::SafeArea())}};
        if (!options.screenshots.empty()) {
          std::string file = screen.name + "_" + std::to_string(language) + "_" + where["inset"].get<std::string>() + ".png";
          for (char& ch : file)
            if (ch == ':' || ch == ' ') ch = '_';
          Do({{"do", "screenshot"}, {"file", options.screenshots + "/" + file}});
        }
        std::vector<Json> found;
        if (!shown) {
          Json f{{"fault", "screen_not_shown"}, {"object", screen.name}, {"by", nullptr}};
          for (auto& [k, v] : where.items()) f[k] = v;
          found.push_back(f);
        } else {
          found = scenes::LayoutDump::Faults(scenes::LayoutDump::Dump(), where);
        }
        for (const Json& f : found) {
          out << f.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
          ++faults;
          ++byKind[f["fault"].get<std::string>()];
        }
        out.flush();
      }
    }
  }
  Json summary{{"summary", {{"screens_looked_at", looked}, {"faults", faults}, {"by_fault", byKind},
                            {"templates_without_popup", absent}}}};
  out << summary.dump() << '\n';
  return faults == 0 ? 0 : 1;
}
