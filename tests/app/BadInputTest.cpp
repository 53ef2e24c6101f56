// Bad input through the executable, as a hostile or unlucky user gives it: driver lines of the
// wrong shape, numbers that do not fit or that would hang the game, names of nothing, paths that
// are no regular file; command-line values out of shape; a data folder that cannot be read; and
// stage files broken field by field. Every driver line is answered with
// an error and runs no frame, and the player's values and the board stay as they were; every
// broken stage file is refused with a log line naming the file and the field, and the stage
// plays the base map in its place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Values no whole-number field takes, whatever its range: other types, fractions, numbers past
// what 32 bits (or 64) hold, which used to wrap into range.
const std::vector<std::string> kNotAWholeNumber = {
    R"("7")", "true", "null", "[1]", R"({"n":1})", "2.5", "-0.5", "1e30", "-1e30",
    "4294967296", "4294967306", "-4294967296", "9223372036854775807", "18446744073709551616"};
// Values no number field takes.
const std::vector<std::string> kNotANumber = {R"("7")", "true", "null", "[1]", R"({"n":1})", "1e30", "-1e30"};

enum class Takes { kWhole, kNumber, kOwn };

struct Field {
  const char* line;  // the command, "@" standing for the value
  std::vector<std::string> outOfRange;
  Takes takes = Takes::kWhole;  // kOwn: only the values listed (the field takes more kinds)
};

// Grouped by verb: every number each one takes, with the values just outside its range.
const Field kFields[] = {
    {R"({"do":"frames","n":@})", {"-1", "216001", "2000000000"}},
    {R"({"do":"seconds","s":@})", {"-1", "3601", "1e7"}, Takes::kNumber},
    {R"({"do":"pointer","phase":"down","x":@,"y":10})", {"100001", "-100001"}, Takes::kNumber},
    {R"({"do":"pointer","phase":"down","x":10,"y":@})", {"100001", "-100001"}, Takes::kNumber},
    {R"({"do":"pointer","phase":"down","x":10,"y":10,"frames":@})", {"-1", "216001", "2000000000"}},
    {R"({"do":"until","state":"NoSuchState","timeout":@})", {"-1", "3601", "1e7"}, Takes::kNumber},
    {R"({"do":"until","scene":"NoSuchScene","timeout":@})", {"0", "-1", "3601", "1e7"}, Takes::kNumber},
    {R"({"do":"swap","x":@,"y":0,"dir":"RIGHT"})", {"-1", "9", "99"}},
    {R"({"do":"swap","x":0,"y":@,"dir":"RIGHT"})", {"-1", "9", "99"}},
    {R"({"do":"tapcell","x":@,"y":0})", {"-1", "9"}},
    {R"({"do":"tapcell","x":0,"y":@})", {"-1", "9"}},
    {R"({"do":"load","scene":"GameScene","stage":@})", {"0", "-1", "10000", "1e10"}},
    {R"({"do":"drag","from":"PauseButton","dx":1,"dy":1,"frames":@})", {"0", "-1", "100001"}},
    {R"({"do":"drag","from":"PauseButton","dx":@,"dy":1})", {"100001", "-100001"}, Takes::kNumber},
    // Seeds are 64 bits wide.
    {R"({"do":"seed","value":@})", {"-1", "2.5", R"("7")", "true", "null", "[1]", "1e30", "18446744073709551616"}, Takes::kOwn},
    {R"({"do":"clock","utc_offset_minutes":@})", {"-721", "841", "100000"}},
    {R"({"do":"language","value":@})", {"0", "-1", "17", "99"}},
    {R"({"do":"player_set","player":{"Gold":@}})", {"-5", "-1"}},
    {R"({"do":"player_set","player":{"Star_Level1":@}})", {"-1", "4", "99"}},
    // A flag takes true and false besides 0 and 1.
    {R"({"do":"player_set","player":{"IsVibOn":@}})", {"-1", "2", R"("on")", "null", "2.5", "4294967297"}, Takes::kOwn},
    {R"({"do":"player_set","player":{"Language":@}})", {"-1", "99"}},
    {R"({"do":"player_set","player":{"DailyMonth":@}})", {"13", "-1"}},
    {R"({"do":"player_set","player":{"PresentLevel":@}})", {"-1", "201"}},
    {R"({"do":"player_set","player":{"ItemHammer":@}})", {"-1"}},
    // The raw store takes any whole number of 32 bits, a float, a text, true or false, or null.
    {R"({"do":"tamper","key":"Gold","value":@})", {"4294967296", "-4294967296", "1e39", "[1]", R"({"n":1})"}, Takes::kOwn},
    {R"({"do":"buy","item":@})", {"-1", "8"}},
    {R"({"do":"buy","package":@})", {"-1", "10"}},
    {R"({"do":"play_hints","moves":@})", {"0", "-1", "1001"}},
    {R"({"do":"minitutorial","num":@})", {"-1", "1000"}},
    {R"({"do":"service","name":"store","set":{"latency":@}})", {"0", "-1", "601"}},
    {R"({"do":"service","name":"ads","set":{"show_frames":@}})", {"0", "3601"}},
    {R"({"do":"service","name":"ads","set":{"revenue":@}})", {"-1", "11"}, Takes::kNumber},
};

// Grouped by verb: lines of the wrong shape, and names and words the verb does not know.
const std::vector<std::string> kShapes = {
    "not json at all", "[1,2]", "{}", "42", R"("frames")", R"({"do":5})", R"({"do":"no_such_verb"})",
    R"({"do":"frames"})", R"({"do":"seconds"})",
    R"({"do":"load"})", R"({"do":"load","scene":5})", R"({"do":"load","scene":"NoSuchScene"})",
    R"({"do":"key"})", R"({"do":"key","key":"NoSuchKey"})", R"({"do":"key","key":"back","action":"hold"})",
    R"({"do":"app","event":"sleep"})", R"({"do":"app"})",
    R"({"do":"tap"})", R"({"do":"tap","name":5})", R"({"do":"tap","name":"Nothing"})",
    R"({"do":"pointer","phase":"press","x":1,"y":1})", R"({"do":"pointer","x":1,"y":1})",
    R"({"do":"pointer","phase":"down","y":1})",
    R"({"do":"set"})", R"({"do":"set","network":"yes"})", R"({"do":"set","language":5})",
    R"({"do":"set","safe_area":"wide"})", R"({"do":"set","safe_area":[1,2,3]})",
    R"({"do":"clock","iso":"2026-02-30"})", R"({"do":"clock","iso":"yesterday"})", R"({"do":"clock","iso":5})",
    // Only years the game stores and counts days over.
    R"({"do":"clock","iso":"-001-01-01T00:00:00"})", R"({"do":"clock","iso":"0000-01-01"})",
    R"({"do":"clock","iso":"1999-12-31T23:59:59"})", R"({"do":"clock","iso":"2201-01-01T00:00:00"})",
    R"({"do":"clock","iso":"9999-12-31"})",
    R"({"do":"swap","x":0,"y":0,"dir":"SIDEWAYS"})", R"({"do":"swap","x":0,"y":0,"dir":3})",
    R"({"do":"swap","x":0,"y":0})",
    R"({"do":"booster","item":"AXE"})", R"({"do":"booster"})", R"({"do":"booster","item":5})",
    R"({"do":"until"})", R"({"do":"until","state":5})", 
    R"({"do":"drag","from":"Nothing","dx":1,"dy":1})", R"({"do":"drag"})",
    R"({"do":"type","name":"Nothing","text":"1"})", R"({"do":"type","name":"Nothing"})",
    R"({"do":"screenshot"})", R"({"do":"screenshot","file":5})", R"({"do":"screenshot","file":"/dev/null"})",
    R"({"do":"screenshot","file":"@DIR"})", R"({"do":"screenshot","file":"@LINK"})",
    R"({"do":"player_set"})", R"({"do":"player_set","player":5})", R"({"do":"player_set","player":{"NoSuchKey":1}})",
    R"({"do":"player_set","player":{"Star_Level99999":1}})", R"({"do":"player_set","player":{"Gold":"many"}})",
    R"({"do":"tamper","key":"Gold"})", R"({"do":"tamper","value":1})", R"({"do":"tamper","key":"Gold","value":[1]})",
    R"({"do":"language"})", R"({"do":"language","value":"English"})",
    R"({"do":"seed"})", R"({"do":"seed","value":"x"})",
    R"({"do":"buy"})", R"({"do":"buy","item":1,"package":1})", R"({"do":"buy","item":1,"action":"yes"})",
    R"({"do":"show_ad","kind":"POPUP"})", R"({"do":"show_ad"})", R"({"do":"show_ad","kind":"REWARD","reward":"GOLD"})",
    R"({"do":"show_ad","kind":"INTERSTITIAL","placement":"anywhere"})", R"({"do":"show_ad","kind":"BANNER"})",
    R"({"do":"service","name":"bank","set":{}})", R"({"do":"service","name":"store"})",
    R"({"do":"service","name":"games","call":"explode"})", R"({"do":"service","name":"analytics","call":"restore"})",
    R"({"do":"service","name":"store","set":{"purchase":"maybe"}})",
    R"({"do":"play_hints"})", R"({"do":"minitutorial"})",
    R"({"do":"edit","mode":"paint"})",
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> BadDriverLines(const std::string& scratch) {
  std::vector<std::string> lines;
  static const std::vector<std::string> kNone;
  for (const Field& f : kFields) {
    const auto& wrong = f.takes == Takes::kWhole ? kNotAWholeNumber : f.takes == Takes::kNumber ? kNotANumber : kNone;
    for (const std::string& v : wrong) lines.push_back(Replace(f.line, "@", v));
    for (const std::string& v : f.outOfRange) lines.push_back(Replace(f.line, "@", v));
  }
  for (const std::string& line : kShapes) lines.push_back(Replace(Replace(line, "@DIR", scratch), "@LINK", scratch + "/link.png"));
  return lines;
}

class BadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = fs::temp_directory_path() / ("gq_bad_input_" + std::to_string(::getpid()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_ / "MapData");
  }
  void TearDown() override { fs::remove_all(scratch_); }
  fs::path scratch_;
};

TEST_F(BadInputTest, EveryBadDriverLineIsAnsweredWithAnErrorAndRunsNothing) {
  std::ofstream(scratch_ / "target.png") << "x";
  fs::create_symlink(scratch_ / "target.png", scratch_ / "link.png");
  const std::vector<std::string> bad = BadDriverLines(scratch_.string());
  ASSERT_GE(bad.size(), 350u);
  std::string script = R"({"do":"load","scene":"GameScene","stage":1})" "\n" R"({"do":"dump"})" "\n";
  for (const auto& line : bad) script += line + "\n";
  script += R"({"do":"dump"})" "\n";
  const auto answers = Lines(RunGame("--headless --script -", script));
  ASSERT_EQ(answers.size(), bad.size() + 3) << "a line was answered twice, not at all, or the game ended early";
  for (size_t i = 0; i < bad.size(); ++i) {
    const engine::Json& a = answers[i + 2];
    EXPECT_FALSE(a.value("ok", true)) << bad[i] << " -> " << a.dump().substr(0, 300);
    EXPECT_TRUE(a.contains("error") && a["error"].is_string() && !a["error"].get<std::string>().empty()) << bad[i];
  }
  const engine::Json& before = answers[1];
  const engine::Json& after = answers.back();
  EXPECT_EQ(after["frame"], before["frame"]) << "a refused line ran frames";
  EXPECT_EQ(after["player"], before["player"]);
  EXPECT_EQ(after["board"]["cells"], before["board"]["cells"]);
  std::string kept;
  std::ifstream(scratch_ / "target.png") >> kept;
  EXPECT_EQ(kept, "x") << "the screenshot wrote through the link";
}

// A stage file with one field broken: the file, the field, and what the log must say.
struct BrokenField {
  const char* field;
  const char* from;  // replaced in the sound file
  const char* to;
  const char* said;  // part of the log line that names the field
};

// The sound file every case starts from: a plain 9 by 9 board, pieces entering on the top row.
std::string SoundStage(int number) {
  std::string tiles;
  for (int i = 0; i < 81; ++i) tiles += std::string(i ? "," : "") + (i < 9 ? "32" : "30");
  return R"({"stageNum":)" + std::to_string(number) +
         R"(,"moveCount":20,"mapSize":11,"basicBlocks":[1000000,1000001,1000002],"multimapOrder":[0],"tiles":[)" +
         tiles + R"(],"missions":[100000],"object_XY":[305],"object_EtcID":[8],"object_ColorHp":[601]})";
}

// Grouped by field, in the file's order.
const BrokenField kBrokenFields[] = {
    {"moveCount", R"("moveCount":20)", R"("moveCount":0)", "moveCount"},
    {"moveCount", R"("moveCount":20)", R"("moveCount":-5)", "moveCount"},
    {"moveCount", R"("moveCount":20)", R"("moveCount":1000)", "moveCount"},
    {"moveCount", R"("moveCount":20)", R"("moveCount":2684355)", "moveCount"},
    {"moveCount", R"("moveCount":20)", R"("moveCount":"20")", "moveCount"},
    {"moveCount", R"("moveCount":20)", R"("moveCount":2.5)", "moveCount"},
    {"moveCount", R"("moveCount":20)", R"("moveCount":1e30)", "moveCount"},
    {"moveCount", R"("moveCount":20,)", "", "moveCount"},
    {"mapSize", R"("mapSize":11)", R"("mapSize":10)", "mapSize"},
    {"mapSize", R"("mapSize":11)", R"("mapSize":-11)", "mapSize"},
    {"mapSize", R"("mapSize":11)", R"("mapSize":100)", "mapSize"},
    {"mapSize", R"("mapSize":11)", R"("mapSize":"11")", "mapSize"},
    {"mapSize", R"("mapSize":11)", R"("mapSize":12)", "tiles"},
    {"basicBlocks", "[1000000,1000001,1000002]", "[]", "basicBlocks (empty)"},
    {"basicBlocks", "[1000000,1000001,1000002]", "[0,1,2]", "basicBlocks (every weight 0)"},
    {"basicBlocks", "[1000000,1000001,1000002]", "[1010000,1000001,1000002]", "basicBlocks[0]"},
    {"basicBlocks", "[1000000,1000001,1000002]", "[-1,1000001,1000002]", "basicBlocks[0]"},
    {"basicBlocks", "[1000000,1000001,1000002]", "[1000000,1000990,1000002]", "basicBlocks[1]"},
    {"basicBlocks", "[1000000,1000001,1000002]", "[1000000,1000001,1000007]", "basicBlocks[2]"},
    {"basicBlocks", "[1000000,1000001,1000002]", "[1000000,1000001]", "basicBlocks (plain pieces of 2 colours"},
    {"basicBlocks", "[1000000,1000001,1000002]", "[1000000]", "basicBlocks (plain pieces of 1 colour"},
    {"basicBlocks", "[1000000,1000001,1000002]", R"([1000000,"x",1000002])", "basicBlocks[1]"},
    {"basicBlocks", R"("basicBlocks":[1000000,1000001,1000002],)", "", "basicBlocks (empty)"},
    {"multimapOrder", R"("multimapOrder":[0])", R"("multimapOrder":[])", "multimapOrder (empty)"},
    {"multimapOrder", R"("multimapOrder":[0])", R"("multimapOrder":[10])", "multimapOrder[0]"},
    {"multimapOrder", R"("multimapOrder":[0])", R"("multimapOrder":[1])", "multimapOrder[0]"},
    {"multimapOrder", R"("multimapOrder":[0])", R"("multimapOrder":[-1])", "multimapOrder[0]"},
    {"tiles", R"("tiles":[32,32,)", R"("tiles":[57,32,)", "tiles[0]"},
    {"tiles", R"("tiles":[32,32,)", R"("tiles":[-1,32,)", "tiles[0]"},
    {"tiles", R"("tiles":[32,32,)", R"("tiles":[40,32,)", "tiles[0]"},
    {"tiles", R"("tiles":[32,32,)", R"("tiles":[32,"x",)", "tiles[1]"},
    {"tiles", R"(,30],"missions")", R"(],"missions")", "tiles (80 of 81 entries)"},
    {"tiles", R"("tiles":[32,32,32,32,32,32,32,32,32,30,30)", R"("tiles":[32,32,32,32,32,32,32,32,32,20,10)",
     "tiles[9] (cell (0,1) falls round"},
    {"missions", R"("missions":[100000])", R"("missions":[])", "missions (none)"},
    {"missions", R"("missions":[100000])", R"("missions":[-1])", "missions (none)"},
    {"missions", R"("missions":[100000])", R"("missions":[1000000000])", "missions[0]"},
    {"missions", R"("missions":[100000])", R"("missions":[109996])", "missions[0]"},
    {"missions", R"("missions":[100000])", R"("missions":[100000,-5])", "missions[1]"},
    {"missions", R"("missions":[100000],)", "", "missions (none)"},
    {"object_XY", R"("object_XY":[305])", R"("object_XY":[1205])", "object_XY[0]"},
    {"object_XY", R"("object_XY":[305])", R"("object_XY":[399])", "object_XY[0]"},
    {"object_XY", R"("object_XY":[305])", R"("object_XY":[-5])", "object_XY[0]"},
    {"object_EtcID", R"("object_EtcID":[8])", R"("object_EtcID":[29])", "object_EtcID[0]"},
    {"object_EtcID", R"("object_EtcID":[8])", R"("object_EtcID":[10000008])", "object_EtcID[0]"},
    {"object_EtcID", R"("object_EtcID":[8])", R"("object_EtcID":[9999034])", "object_EtcID[0]"},
    {"object_ColorHp", R"("object_ColorHp":[601])", R"("object_ColorHp":[-5])", "object_ColorHp[0]"},
    {"object_ColorHp", R"("object_ColorHp":[601])", R"("object_ColorHp":[1001])", "object_ColorHp[0]"},
    {"object_ColorHp", R"("object_ColorHp":[601])", R"("object_ColorHp":["x"])", "object_ColorHp[0]"},
};

TEST_F(BadInputTest, EveryBrokenStageFileIsRefusedNamingFileAndFieldAndTheBaseMapPlays) {
  constexpr int kFirst = 9001;  // scratch stage numbers, after every shipped one
  const int cases = static_cast<int>(std::size(kBrokenFields));
  std::string script;
  for (int i = 0; i < cases; ++i) {
    const BrokenField& c = kBrokenFields[i];
    std::string text = SoundStage(kFirst + i);
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.field << ": " << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    char name[32];
    std::snprintf(name, sizeof name, "MapData/%04d.json", kFirst + i);
    std::ofstream(scratch_ / name) << text;
    script += R"({"do":"load","scene":"GameScene","stage":)" + std::to_string(kFirst + i) + "}\n";
  }
  // The sound file itself loads without a word, so each line below is owed to its one change.
  std::ofstream(scratch_ / "MapData/9000.json") << SoundStage(9000);
  script += R"({"do":"load","scene":"GameScene","stage":9000})" "\n" R"({"do":"dump"})" "\n";
  const auto answers =
      Lines(RunGame("--headless --script - --assets " GQ_SOURCE_DIR "/assets --assets " + scratch_.string(), script));
  ASSERT_EQ(answers.size(), static_cast<size_t>(cases) + 2);
  std::vector<std::string> log;
  for (const auto& line : answers.back()["log"]) log.push_back(line.get<std::string>());
  auto said = [&](const std::string& file, const std::string& what) {
    for (const std::string& line : log)
      if (line.find(file) != std::string::npos && line.find(what) != std::string::npos) return true;
    return false;
  };
  for (int i = 0; i < cases; ++i) {
    const BrokenField& c = kBrokenFields[i];
    char file[32];
    std::snprintf(file, sizeof file, "MapData/%04d.json", kFirst + i);
    SCOPED_TRACE(std::string(c.field) + " -> " + c.to);
    EXPECT_TRUE(answers[i].value("ok", false)) << answers[i].dump() << ": the stage does not play";
    EXPECT_TRUE(said(file, c.said)) << "no log line names " << file << " and " << c.said;
    EXPECT_TRUE(said(file, "the base map stands in")) << file;
  }
  EXPECT_FALSE(said("MapData/9000.json", "MapData/9000.json"));
}

// One run of the executable: its exit status (or 128 + the signal that ended it) and what it
// wrote on each stream. As "nobody" when asked and the tests run as the super-user, since file
// modes do not bind the super-user.
struct Exit {
  int status = -1;
  std::string out, err;
};

Exit Execute(const std::string& binary, const std::vector<std::string>& args, const std::string& input, bool asNobody,
             bool keepAssetsSetting = true) {
  const fs::path dir = fs::temp_directory_path() / ("gq_exec_" + std::to_string(::getpid()));
  fs::create_directories(dir / "profile");
  fs::permissions(dir, fs::perms::all);
  fs::permissions(dir / "profile", fs::perms::all);
  std::ofstream(dir / "in.jsonl") << input;
  const std::string outFile = (dir / "out.txt").string(), errFile = (dir / "err.txt").string();
  pid_t child = fork();
  if (child == 0) {
    if (asNobody && ::geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(120);
    if (!keepAssetsSetting) unsetenv("GQ_ASSETS");
    const int in = ::open((dir / "in.jsonl").c_str(), O_RDONLY);
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (in < 0 || out < 0 || err < 0) _exit(121);
    dup2(in, 0), dup2(out, 1), dup2(err, 2);
    std::vector<std::string> all{binary, "--data-dir", (dir / "profile").string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(122);
  }
  Exit e;
  int status = 0;
  waitpid(child, &status, 0);
  e.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream o(outFile), r(errFile);
  e.out.assign(std::istreambuf_iterator<char>(o), {});
  e.err.assign(std::istreambuf_iterator<char>(r), {});
  fs::remove_all(dir);
  return e;
}

// Refused as every option refuses a value out of shape: before anything starts, with the
// option named, exit status 2 and no answer.
TEST_F(BadInputTest, EveryCommandLineValueOutOfShapeIsRefusedBeforeTheGameStarts) {
  const std::vector<std::vector<std::string>> refused = {
      {"--safe-area", "-1,0,700,1200"}, {"--safe-area", "0,-60,700,1200"}, {"--safe-area", "0,0,-700,1200"},
      {"--safe-area", "0,0,700,0"},     {"--safe-area", "nan,0,700,1200"}, {"--safe-area", "0,inf,700,1200"},
      {"--safe-area", "0,0,700,1e999"}, {"--safe-area", "0,0,700"},         {"--safe-area", "0,0,700,"},
      {"--safe-area", "0,,700,1200"},   {"--safe-area", "0,0,700,1200,5"}, {"--safe-area", ""},
      {"--safe-area", "0x10,0,700,1200"}, {"--safe-area", "0,0,700,1200x"}, {"--safe-area"},
      // Inside no screen: known only once the screen is, and refused then, in every mode.
      {"--safe-area", "0,0,9999,1200"},
      {"--stage", "0"}, {"--frames", "-1"}, {"--seed", "-1"}, {"--plays", "0"},
      // The window's picture is written after frame N: without --frames there is none.
      {"--window-shot", "shot.png"}, {"--window-shot"},
  };
  for (const auto& option : refused) {
    std::vector<std::string> args{"--headless", "--script", "-"};
    args.insert(args.end(), option.begin(), option.end());
    const Exit e = Execute(GQ_GAME_BINARY, args, R"({"do":"dump"})" "\n", false);
    SCOPED_TRACE(option.back());
    EXPECT_EQ(e.status, 2) << e.err;
    EXPECT_TRUE(e.out.empty()) << "the game ran: " << e.out.substr(0, 200);
    EXPECT_NE(e.err.find(option.front()), std::string::npos) << e.err;
  }
  const Exit fine = Execute(GQ_GAME_BINARY, {"--headless", "--script", "-", "--safe-area", "0,60,720,1160"},
                            R"({"do":"dump"})" "\n", false);
  EXPECT_EQ(fine.status, 0) << fine.err;
  EXPECT_EQ(Lines(fine.out).size(), 1u);
}

// The game's data folder beside the binary that cannot be read (no permission on it, a link into
// a folder without one): the start says which folder cannot be read and stops with status 2,
// never with an uncaught error (status 134) or a game without its data.
TEST_F(BadInputTest, AnUnreadableDataFolderBesideTheBinaryStopsTheStartSayingWhichFolder) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& assets, const fs::path& scratch);
  };
  const Case cases[] = {
      {"no permission on it", [](const fs::path& a, const fs::path&) {
         fs::create_directories(a / "MapData");
         fs::permissions(a, fs::perms::none);
       }},
      {"listed but not entered", [](const fs::path& a, const fs::path&) {
         fs::create_directories(a / "MapData");
         fs::permissions(a, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       }},
      {"a link into a closed folder", [](const fs::path& a, const fs::path& scratch) {
         fs::create_directories(scratch / "closed" / "assets");
         fs::permissions(scratch / "closed", fs::perms::owner_all);
         fs::create_directory_symlink(scratch / "closed" / "assets", a);
       }},
  };
  // The binary beside its own assets folder: a link to it in a folder of the test's own, on the
  // same disk as the build (a hard link keeps /proc/self/exe there).
  const fs::path home = fs::path(GQ_GAME_BINARY).parent_path() / ("unreadable_" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home);
    fs::create_directories(home);
    fs::permissions(home, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    std::error_code ec;
    fs::create_hard_link(GQ_GAME_BINARY, home / "gleamsquarry", ec);
    if (ec) fs::copy_file(GQ_GAME_BINARY, home / "gleamsquarry");
    c.make(home / "assets", scratch_);
    const Exit e = Execute((home / "gleamsquarry").string(), {"--headless", "--script", "-"}, R"({"do":"dump"})" "\n",
                           true, false);
    EXPECT_EQ(e.status, 2) << e.err;
    EXPECT_TRUE(e.out.empty()) << e.out.substr(0, 200);
    EXPECT_NE(e.err.find((home / "assets").string()), std::string::npos) << e.err;
    EXPECT_NE(e.err.find("cannot"), std::string::npos) << e.err;
    fs::permissions(home / "assets", fs::perms::owner_all, ec);
  }
  std::error_code ec;
  fs::permissions(scratch_ / "closed", fs::perms::owner_all, ec);
  fs::remove_all(home, ec);
}

}  // namespace
