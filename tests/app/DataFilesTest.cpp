// Every data file the game ships, broken one field at a time: each field deleted, set to null,
// given a value of another kind, set below 0 where only counts and places belong, and each list
// or object emptied. The game's own reader of that file must not throw, must log a line naming
// the file and the field, and must fall back (tested per file elsewhere); through the executable,
// a game with several files broken at once still boots to the world map and plays a stage. Also
// the size limit on every file read from outside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/ui/LocalizationTable.h"
#include "board/SpecialTileItemList.h"
#include "foundation/DataContainer.h"
#include "popups/SetupPopup.h"
#include "rewards/AdCoinRules.h"
#include "rewards/RouletteTable.h"
#include "rewards/StarChest.h"
#include "rewards/TicketRewardTable.h"
#include "rewards/WeeklyBonusTable.h"
#include "scenes/BannerManager.h"
#include "services/BuildOptionManager.h"
#include "services/LocalStore.h"
#include "services/Purchaser.h"
#include "services/ServiceHub.h"
#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

const fs::path kAssets = GQ_SOURCE_DIR "/assets";

// A scratch assets folder: the shipped one linked entry by entry, with the given files (paths
// below the assets folder) holding other text.
void BuildOverlay(const fs::path& root, const std::map<std::string, std::string>& replaced) {
  fs::remove_all(root);
  fs::create_directories(root);
  auto link = [&](const fs::path& from, const fs::path& rel) {
    std::set<std::string> inside;  // replaced files below rel
    for (const auto& [path, text] : replaced)
      if (path.rfind(rel.string() + "/", 0) == 0) inside.insert(path);
    if (auto it = replaced.find(rel.string()); it != replaced.end()) {
      std::ofstream(root / rel, std::ios::binary) << it->second;
    } else if (inside.empty()) {
      fs::create_symlink(from, root / rel);
    } else {
      fs::create_directories(root / rel);
      for (const auto& e : fs::directory_iterator(from)) {
        const fs::path sub = rel / e.path().filename();
        if (auto r = replaced.find(sub.string()); r != replaced.end()) std::ofstream(root / sub, std::ios::binary) << r->second;
        else fs::create_symlink(e.path(), root / sub);
      }
    }
  };
  for (const auto& e : fs::directory_iterator(kAssets)) link(e.path(), e.path().filename());
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// How a field is broken.
enum class How { kDelete, kNull, kOtherKind, kNegative, kEmpty };
const char* Name(How h) {
  switch (h) {
    case How::kDelete: return "deleted";
    case How::kNull: return "null";
    case How::kOtherKind: return "of another kind";
    case How::kNegative: return "negative";
    case How::kEmpty: return "emptied";
  }
  return "";
}

struct Break {
  std::string label;  // "ItemData[0].Level"
  std::string key;    // the field's name, which the log line must hold: "Level"
  How how;
  Json doc;  // the whole file so broken
};

// What a file's reader takes as sound, beyond the rule that every field must be there, of its
// kind, not null, not below 0 and not empty.
struct FileRule {
  std::string file;  // below assets/
  std::string tag;   // what the log line calls the file
  std::function<void()> read;
  std::set<std::string> optional;      // may be left out
  std::set<std::string> mayBeNegative;  // places and the like
  std::set<std::string> mayBeEmpty;
  std::set<std::string> anyKey;  // an object of free names (the texts' terms): its members are not fields
  std::set<std::string> unread;  // fields the game never reads (kept for the build's own record)
};

void Walk(const Json& root, const Json& node, const Json::json_pointer& at, const std::string& label,
          const std::string& key, bool inObject, const FileRule& rule, std::vector<Break>& out) {
  if (rule.unread.count(key)) return;
  if (!label.empty()) {
    auto with = [&](How how, const std::function<void(Json&)>& change) {
      Break b{label, key, how, root};
      change(b.doc);
      out.push_back(std::move(b));
    };
    if (inObject && !rule.optional.count(key))
      with(How::kDelete, [&](Json& d) { d[at.parent_pointer()].erase(at.back()); });
    with(How::kNull, [&](Json& d) { d[at] = nullptr; });
    with(How::kOtherKind, [&](Json& d) { d[at] = node.is_number() || node.is_boolean() ? Json("x") : Json(7); });
    if (node.is_number() && node.get<double>() >= 0 && !rule.mayBeNegative.count(key))
      with(How::kNegative, [&](Json& d) { d[at] = -1; });
    if ((node.is_array() || node.is_object()) && !node.empty() && !rule.mayBeEmpty.count(key))
      with(How::kEmpty, [&](Json& d) { d[at] = node.is_array() ? Json::array() : Json::object(); });
  }
  if (node.is_object()) {
    if (rule.anyKey.count(key)) {
      // Free names: the first and the last member stand for all.
      if (node.empty()) return;
      for (auto it : {node.begin(), std::prev(node.end())})
        Walk(root, it.value(), at / it.key(), label + "." + it.key(), it.key(), false, rule, out);
      return;
    }
    for (auto it = node.begin(); it != node.end(); ++it)
      Walk(root, it.value(), at / it.key(), label.empty() ? it.key() : label + "." + it.key(), it.key(), true, rule, out);
  } else if (node.is_array() && !node.empty()) {
    // The first and the last entry stand for all of a list.
    std::set<size_t> picked{0, node.size() - 1};
    for (size_t i : picked)
      Walk(root, node[i], at / i, label + "[" + std::to_string(i) + "]", key, false, rule, out);
  }
}

std::vector<Break> Breaks(const FileRule& rule) {
  const Json doc = engine::ParseJson(Read(kAssets / rule.file));
  std::vector<Break> out;
  if (doc.is_discarded()) return out;
  Walk(doc, doc, Json::json_pointer(), "", "", false, rule, out);
  return out;
}

std::vector<FileRule> Rules() {
  using engine::Resources;
  auto container = [](const std::function<void(foundation::DataContainer&)>& f) {
    return [f] {
      foundation::DataContainer data;
      f(data);
    };
  };
  return {
      {"StoreProducts.json", "StoreProducts", [] { services::LocalStore::ReadShelf(Resources::LoadText("StoreProducts")); }},
      // A package may hold no lines (the season package grants the ticket's pass).
      {"PackageInfo.json", "PackageInfo", [] { services::Purchaser::ReadPackageInfo(Resources::LoadText("PackageInfo")); },
       {},
       {},
       {"packages"}},
      {"PrimiumTicketData.json", "PrimiumTicketData",
       [] { rewards::TicketRewardTable().Load(rewards::TicketRewardTable::kResource); },
       {"Item_1", "Count_1"}},
      {"RouletteData.json", "RouletteData", [] { rewards::RouletteTable::Load(); }},
      {"WeeklyBonusData.json", "WeeklyBonusData", [] { rewards::WeeklyBonusTable::Load(); }},
      {"StarChestData.json", "StarChestData", [] { rewards::StarChest::LoadGoldList(); }},
      {"AdCoinsData.json", "AdCoinsData", [] { rewards::AdCoinRules::Load(); }},
      {"CrossPromotion.json", "CrossPromotion", [] { scenes::BannerManager::LoadList(); }},
      {"ServiceSettings.json", "ServiceSettings", [] { services::ServiceHub::ReadBuildSettings(); }},
      {"BlockData.json", "BlockData", container([](foundation::DataContainer& d) { d.LoadObstacleData(); })},
      {"PracticeTutorialData.json", "PracticeTutorialData", container([](foundation::DataContainer& d) {
         d.LoadTutoData();
         d.GetTutorialDataListOrNull(1);
       })},
      {"SpawnTables.json", "SpawnTables",
       [] {
         engine::Runtime::Reset();
         engine::GameObject::Create("Tables")->AddComponent<board::SpecialTileItemList>()->Load(
             board::SpecialTileItemList::kFileName);
         engine::Runtime::Reset();
       }},
      {"texts/terms.json", "localisation 'texts/terms'", [] { engine::ui::LocalizationTable().LoadResource(); }, {}, {}, {},
       {"terms"}},
      {"build_config.json", "build_config",
       [] {
         services::BuildOptionManager::CheckStageFiles();
         services::BuildOptionManager::IsAPK();
         services::BuildOptionManager::IsAdFree();
         popups::SetupPopup::VersionLabel();
       },
       {},
       {},
       {},
       {},
       {"BinaryName", "ProductName", "BundleNameAos", "BundleNameIos", "Scenes"}},
  };
}

class DataFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = fs::temp_directory_path() / ("gq_data_files_" + std::to_string(::getpid()));
    fs::remove_all(scratch_);
  }
  void TearDown() override {
    engine::Resources::SetRoot("");
    fs::remove_all(scratch_);
  }
  fs::path scratch_;
};

// Whether a warning or error names the file and the field (a list's field also by its entries'
// name: "clips" by "clip").
bool Names(const std::vector<std::string>& log, const std::string& tag, const std::string& key) {
  const std::string one = key.size() > 1 && key.back() == 's' ? key.substr(0, key.size() - 1) : key;
  for (const std::string& line : log)
    if (line.rfind("[debug]", 0) != 0 && line.rfind("[info]", 0) != 0 && line.find(tag) != std::string::npos &&
        line.find(one) != std::string::npos)
      return true;
  return false;
}

// A scratch assets folder whose every folder is a folder of links to the shipped files, so that
// one file at a time can stand broken and be put back.
void LinkAssets(const fs::path& root) {
  fs::remove_all(root);
  fs::create_directories(root);
  for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
    const fs::path rel = fs::relative(e.path(), kAssets);
    if (e.is_directory()) fs::create_directories(root / rel);
    else fs::create_symlink(e.path(), root / rel);
  }
}

// Reads the file with each of its breaks standing in, one at a time: every `share`-th break from
// `offset` on (every one for a share of 1). The shipped file must read without a word about it,
// and each broken one without a throw and with a line naming the file and the field.
size_t BreakInTurn(const fs::path& root, const FileRule& rule, size_t share, size_t offset) {
  SCOPED_TRACE(rule.file);
  const fs::path at = root / rule.file;
  engine::Resources::SetRoot(root.string());
  engine::Log::TakeRecent();
  rule.read();
  for (const std::string& line : engine::Log::TakeRecent()) {
    if (line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0) {
      EXPECT_EQ(line.find(rule.tag), std::string::npos) << "the shipped file already has a fault: " << line;
    }
  }
  const std::vector<Break> breaks = Breaks(rule);
  EXPECT_FALSE(breaks.empty());
  size_t cases = 0;
  for (size_t k = offset % share; k < breaks.size(); k += share) {
    const Break& b = breaks[k];
    ++cases;
    fs::remove(at);
    std::ofstream(at, std::ios::binary) << b.doc.dump(1);
    engine::Log::TakeRecent();
    try {
      rule.read();
    } catch (const std::exception& e) {
      ADD_FAILURE() << rule.file << " " << b.label << " " << Name(b.how) << ": the reader threw " << e.what();
    }
    const std::vector<std::string> log = engine::Log::TakeRecent();
    EXPECT_TRUE(Names(log, rule.tag, b.key))
        << rule.file << " " << b.label << " " << Name(b.how) << ": no log line names " << rule.tag << " and " << b.key;
    fs::remove(at);
    fs::create_symlink(kAssets / rule.file, at);
  }
  return cases;
}

TEST_F(DataFilesTest, EveryFieldOfEveryDataFileBrokenInTurnIsNamedWithItsFile) {
  const fs::path root = scratch_ / "assets";
  LinkAssets(root);
  size_t cases = 0;
  for (const FileRule& rule : Rules()) cases += BreakInTurn(root, rule, 1, 0);
  EXPECT_GT(cases, 400u);
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(kAssets / folder))
    if (e.path().extension() == ".json") out.push_back(folder + "/" + e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string Stem(const std::string& file) { return fs::path(file).stem().string(); }

// The folders of many files, each file with the game's own reader of it.
struct Family {
  std::string folder;
  std::string full;  // the file broken in every field; the others each in a share of theirs
  std::function<FileRule(const std::string& file)> rule;
};

std::vector<Family> Families() {
  auto container = [](const std::function<void(foundation::DataContainer&)>& f) {
    return [f] {
      foundation::DataContainer data;
      f(data);
    };
  };
  // A lesson's script is read for the stage that the index gives it.
  auto lessonStage = [](const std::string& file) {
    const int id = std::stoi(Stem(file).substr(4));
    const Json index = engine::ParseJson(Read(kAssets / "PracticeTutorialData.json"));
    for (const Json& row : index.value("tutoDatas", Json::array()))
      if (row.value("id", -1) == id) return row.value("stage", -1);
    return -1;
  };
  auto page = [](const std::string& file, int& theme, int& number) {
    const std::string stem = Stem(file);
    theme = std::stoi(stem.substr(0, 2));
    number = std::stoi(stem.substr(3, 2));
  };
  return {
      {"MapData", "MapData/0001.json",
       [container](const std::string& file) {
         const std::string stem = Stem(file);
         const bool base = stem == "Base_Mapdata";
         const int stage = base ? 0 : std::stoi(stem);
         // -1 ends the mission and object lists, as the editor writes them; the base map's own
         // number is never read.
         std::set<std::string> negative{"missions", "object_XY", "object_EtcID", "object_ColorHp"};
         // A stage without objects may leave its empty object lists out.
         std::set<std::string> optional;
         const Json doc = engine::ParseJson(Read(kAssets / file));
         for (const char* list : {"object_XY", "object_EtcID", "object_ColorHp"})
           if (doc.value(list, Json::array()).empty()) optional.insert(list);
         if (base) {
           negative.insert("stageNum");
           optional.insert("stageNum");
         }
         return FileRule{file, "MapData/" + stem,
                         container([base, stage](foundation::DataContainer& d) {
                           if (base) d.LoadBaseMapData();
                           else d.LoadMapData(stage);
                         }),
                         optional, negative, {}};
       }},
      {"PTutoData", "PTutoData/TUTO0001.json",
       [container, lessonStage](const std::string& file) {
         const int stage = lessonStage(file);
         return FileRule{file, "PTutoData/" + Stem(file), container([stage](foundation::DataContainer& d) {
                           d.LoadTutoData();
                           d.GetTutorialDataListOrNull(stage);
                         }),
                         {}, {}, {"highlightPosition"}};
       }},
      {"WorldMapDecoData", "WorldMapDecoData/01_01.json",
       [container, page](const std::string& file) {
         int theme = 0, number = 0;
         page(file, theme, number);
         return FileRule{file, "WorldMapDecoData/" + Stem(file),
                         container([theme, number](foundation::DataContainer& d) { d.LoadWorldMapDecoData(theme, number); }),
                         {}, {"Deco_XPositions", "Deco_XScale"}};
       }},
      {"WorldMapStageData", "WorldMapStageData/01_01.json",
       [container, page](const std::string& file) {
         int theme = 0, number = 0;
         page(file, theme, number);
         return FileRule{file, "WorldMapStageData/" + Stem(file),
                         container([theme, number](foundation::DataContainer& d) { d.LoadWorldMapStageData(theme, number); }),
                         {}, {"Stage_XPositions"}};
       }},
      // The animator format is the engine's own: most of its fields have defaults and may be left out.
      {"anim", "anim/Block.json",
       [](const std::string& file) {
         const std::string name = Stem(file);
         return FileRule{file, "controller '" + name + "'",
                         [name] {
                           engine::AnimatorControllerLibrary::Clear();
                           engine::AnimatorControllerLibrary::Load(name);
                         },
                         {"clip", "conditions", "curves", "defaultState", "events", "exitTime", "hasExitTime", "hooks", "int",
                          "length", "loop", "mode", "path", "time", "transitions", "parameters", "anyState",
                          "canTransitionToSelf", "value"},
                         {"keys"},
                         {"conditions", "curves", "events", "hooks", "transitions", "anyState"},
                         {"clips"}};
       }},
  };
}

class DataFamilyTest : public DataFilesTest, public ::testing::WithParamInterface<std::string> {};

// Every file of the folder is read with its fields broken: one file in every field, and each of
// the others in a rotating share of its fields, so that every file and every kind of field is
// met under the sanitizers in reasonable time.
TEST_P(DataFamilyTest, EveryFileOfTheFolderBrokenFieldByFieldIsNamedWithItsFile) {
  constexpr size_t kPerFile = 12;
  const fs::path root = scratch_ / "assets";
  LinkAssets(root);
  const auto families = Families();
  const auto family = std::find_if(families.begin(), families.end(), [](const Family& f) { return f.folder == GetParam(); });
  ASSERT_NE(family, families.end());
  const std::vector<std::string> files = FilesIn(family->folder);
  ASSERT_GT(files.size(), 1u);
  ASSERT_NE(std::find(files.begin(), files.end(), family->full), files.end());
  size_t cases = 0, read = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const FileRule rule = family->rule(files[i]);
    const size_t share = files[i] == family->full ? 1 : std::max<size_t>(1, Breaks(rule).size() / kPerFile);
    const size_t n = BreakInTurn(root, rule, share, i);
    cases += n;
    read += n > 0;
  }
  EXPECT_EQ(read, files.size()) << "a file was never broken";
  EXPECT_GT(cases, files.size() * kPerFile / 2);
  engine::AnimatorControllerLibrary::Clear();
}

INSTANTIATE_TEST_SUITE_P(Folders, DataFamilyTest,
                         ::testing::Values("MapData", "PTutoData", "WorldMapDecoData", "WorldMapStageData", "anim"));

// One field broken for the executable: the file, the field as a JSON pointer, how, and what the
// log line names besides the file.
struct ExeBreak {
  const char* file;
  const char* pointer;
  How how;
  const char* key;
};

// The faults the outside runs reported, and one of each kind for the other files. Each group
// breaks one field in each of several files at once.
const std::vector<std::vector<ExeBreak>> kExeBreaks = {
    {{"StoreProducts.json", "/products/0/price", How::kOtherKind, "price"},  // a price given as a number
     {"PackageInfo.json", "/packages/0/0/item", How::kNull, "item"},
     {"PrimiumTicketData.json", "/ItemData/0/Level", How::kDelete, "Level"},
     {"RouletteData.json", "/sectors/0/weight", How::kDelete, "weight"},
     {"PracticeTutorialData.json", "/tutoDatas", How::kEmpty, "tutoDatas"},
     {"ServiceSettings.json", "/ad_units/banner", How::kNull, "banner"},
     {"WorldMapDecoData/00_00.json", "/Deco_YPositions/0", How::kNegative, "Deco_YPositions[0]"},
     {"BlockData.json", "/obstacleDatas/0/swap", How::kOtherKind, "swap"},
     {"SpawnTables.json", "/tables/0/0/persent", How::kDelete, "persent"},
     {"WeeklyBonusData.json", "/days/0/amount", How::kNegative, "amount"},
     {"AdCoinsData.json", "/cool", How::kOtherKind, "cool"}},
    {{"StoreProducts.json", "/products/1/type", How::kNull, "type"},
     {"PackageInfo.json", "/packages/1/0/amount", How::kNull, "amount"},
     {"PrimiumTicketData.json", "/ItemData/0/Level", How::kNegative, "Level"},
     {"ServiceSettings.json", "/achievements/stage/0", How::kNull, "stage[0]"},
     {"WorldMapStageData/00_00.json", "/Stage_XSizeDeltas/0", How::kNegative, "Stage_XSizeDeltas[0]"},
     {"RouletteData.json", "/coolTime", How::kDelete, "coolTime"},
     {"PTutoData/TUTO0001.json", "/pracTutoDatas/0/condition", How::kOtherKind, "condition"}},
    {{"StoreProducts.json", "/products/2/available", How::kNull, "available"},
     {"PackageInfo.json", "/packages/2/0/text", How::kNull, "text"},
     {"PrimiumTicketData.json", "/ItemPrimiumData/0/Count", How::kDelete, "Count"},
     {"ServiceSettings.json", "/ad_units", How::kOtherKind, "ad_units"}},
};

Json Broken(const ExeBreak& b) {
  Json doc = engine::ParseJson(Read(kAssets / b.file));
  const Json::json_pointer at(b.pointer);
  switch (b.how) {
    case How::kDelete: doc[at.parent_pointer()].erase(at.back()); break;
    case How::kNull: doc[at] = nullptr; break;
    case How::kOtherKind: doc[at] = doc[at].is_number() || doc[at].is_boolean() ? Json("x") : Json(7); break;
    case How::kNegative: doc[at] = -1; break;
    case How::kEmpty: doc[at] = doc[at].is_array() ? Json::array() : Json::object(); break;
  }
  return doc;
}

// Boots to the world map, plays a stage's opening and answers the whole log.
const char* kBootAndPlay =
    R"({"do":"load","scene":"LoadScene"})" "\n"
    R"({"do":"until","scene":"MainScene","timeout":60})" "\n"
    R"({"do":"seconds","s":2})" "\n"
    R"({"do":"load","scene":"GameScene","stage":1})" "\n"
    R"({"do":"seconds","s":3})" "\n"
    R"({"do":"dump"})" "\n";

TEST_F(DataFilesTest, WithAFieldBrokenInManyDataFilesAtOnceTheGameBootsAndPlaysNamingEachOne) {
  for (size_t g = 0; g < kExeBreaks.size(); ++g) {
    SCOPED_TRACE("group " + std::to_string(g));
    std::map<std::string, std::string> replaced;
    for (const ExeBreak& b : kExeBreaks[g]) replaced[b.file] = Broken(b).dump(1);
    const fs::path root = scratch_ / ("assets" + std::to_string(g));
    BuildOverlay(root, replaced);
    const auto answers = Lines(RunGame("--headless --script - --assets " + root.string(), kBootAndPlay));
    ASSERT_EQ(answers.size(), 6u) << "the game ended early (a crash?)";
    EXPECT_TRUE(answers[1].value("ok", false)) << answers[1].dump();
    EXPECT_TRUE(answers[3].value("ok", false)) << answers[3].dump();
    EXPECT_EQ(answers[5].value("scene", ""), "GameScene");
    std::vector<std::string> log;
    for (const auto& line : answers[5]["log"]) log.push_back(line.get<std::string>());
    for (const ExeBreak& b : kExeBreaks[g]) {
      const std::string file = b.file;
      const std::string tag = file.substr(0, file.size() - 5);  // without ".json"
      EXPECT_TRUE(Names(log, tag, b.key)) << b.file << " " << b.pointer << " " << Name(b.how) << ": no log line names "
                                          << tag << " and " << b.key;
    }
  }
}

// Files read from outside that are no files of the game (a device, or one far too large) are
// refused unread with a line naming them, and the game goes on as without them (the driver's
// script, being the player's hand, stops).
TEST_F(DataFilesTest, AFileFarLargerThanAnyOfTheGameIsRefusedUnread) {
  fs::create_directories(scratch_ / "more/MapData");
  {
    // A stage file of 9 MB: the base map stands in.
    std::ofstream big(scratch_ / "more/MapData/9990.json", std::ios::binary);
    big << R"({"stageNum":9990,"padding":")" << std::string(9u << 20, 'x') << R"("})";
  }
  const auto answers = Lines(RunGame(
      "--headless --services /dev/zero --script - --assets " GQ_SOURCE_DIR "/assets --assets " + (scratch_ / "more").string(),
      R"({"do":"load","scene":"GameScene","stage":9990})" "\n" R"({"do":"dump"})" "\n"));
  ASSERT_EQ(answers.size(), 2u) << "the game did not start";
  EXPECT_TRUE(answers[0].value("ok", false)) << answers[0].dump();
  std::vector<std::string> log;
  for (const auto& line : answers[1]["log"]) log.push_back(line.get<std::string>());
  EXPECT_TRUE(Names(log, "/dev/zero", "more than")) << "the services settings were read";
  EXPECT_TRUE(Names(log, "MapData/9990.json", "more than")) << "the stage file was read";
  EXPECT_TRUE(Names(log, "MapData/9990.json", "the base map stands in"));
  // A script without line ends stops with an answer instead of being read until memory runs out.
  const auto script = Lines(RunGame("--headless --script /dev/zero", ""));
  ASSERT_EQ(script.size(), 1u);
  EXPECT_FALSE(script[0].value("ok", true));
  EXPECT_NE(script[0].value("error", "").find("longer than"), std::string::npos) << script[0].dump();
}

}  // namespace
