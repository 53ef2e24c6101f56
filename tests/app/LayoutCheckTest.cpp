// The layout check as a person runs it: the real executable walks the world map, the stage lists,
// a stage, every popup, the shop and the settings, one language a test so the languages run side
// by side, without a notch and under notches of 200 and 280 pixels set through the driver, and
// once with a notch given on the command line as a phone reports it. Every fault it prints fails
// the test, except the few written down in the fixture as not yet mended; a listed fault that no
// longer shows fails too, so the list only shrinks. The rules themselves are read off small
// layouts as the driver dumps them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "scenes/LayoutDump.h"
#include "scenes/PopupPanel.h"

namespace {

namespace fs = std::filesystem;

struct CheckRun {
  int exitCode = -1;
  std::vector<engine::Json> faults;
  engine::Json summary;
};

CheckRun LayoutCheck(const std::string& args) {
  const fs::path dir = fs::temp_directory_path() / ("gq_layout_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd = std::string(GQ_GAME_BINARY) + " --data-dir " + (dir / "profile").string() +
                          " --layout-check " + args + " 2>/dev/null";
  CheckRun run;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return run;
  std::string out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int status = pclose(p);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    engine::Json j = engine::ParseJson(line);
    if (j.is_discarded()) continue;
    if (j.contains("summary")) run.summary = j["summary"];
    else if (j.contains("fault")) run.faults.push_back(j);
  }
  fs::remove_all(dir);
  return run;
}

// A fault as the fixture names it: kind, screen and object, without the language or the inset.
std::string Key(const engine::Json& f) {
  return f.value("fault", std::string()) + " " + f.value("screen", std::string()) + " " +
         f.value("object", std::string());
}

std::set<std::string> KnownFaults() {
  std::set<std::string> known;
  std::ifstream in(GQ_SOURCE_DIR "/tests/fixtures/layout/known_faults.txt");
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') known.insert(line);
  return known;
}

void ExpectOnlyKnownFaults(const CheckRun& run, const std::string& what) {
  ASSERT_TRUE(run.summary.is_object()) << what << ": the check printed no summary (exit " << run.exitCode << ")";
  EXPECT_GT(run.summary.value("screens_looked_at", 0), 0) << what;
  const std::set<std::string> known = KnownFaults();
  for (const engine::Json& f : run.faults)
    EXPECT_TRUE(known.count(Key(f))) << what << ": " << f.dump();
  EXPECT_EQ(run.exitCode == 0, run.faults.empty()) << what << ": the exit code must tell a fault";
}

class LayoutCheckLanguageTest : public ::testing::TestWithParam<int> {};

TEST_P(LayoutCheckLanguageTest, EveryScreenFitsWithAndWithoutANotch) {
  const int language = GetParam();
  ExpectOnlyKnownFaults(LayoutCheck("--languages " + std::to_string(language)), "language " + std::to_string(language));
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutCheckLanguageTest, ::testing::Range(1, 17));

TEST(LayoutCheckTest, ANotchGivenOnTheCommandLineMovesTheMapAndTheStage) {
  // Korean and Arabic: the tallest letters and the right-to-left one.
  for (const char* notch : {"0,0,720,1080", "0,0,720,1000"})
    ExpectOnlyKnownFaults(LayoutCheck(std::string("--languages 9,16 --safe-area ") + notch), notch);
}

TEST(LayoutCheckTest, KnownFaultsStillShowSoTheListOnlyShrinks) {
  // Every listed fault must still be found somewhere in English under the three notches, or it
  // was mended and leaves the list.
  const CheckRun run = LayoutCheck("--languages 1");
  std::set<std::string> seen;
  for (const engine::Json& f : run.faults) seen.insert(Key(f));
  for (const std::string& k : KnownFaults())
    if (k.find("[all languages]") == std::string::npos) EXPECT_TRUE(seen.count(k)) << "mended, so off the list: " << k;
}

TEST(LayoutCheckTest, LettersOverLettersAreAFaultWhetherOnAButtonAPanelOrTheScene) {
  using engine::Json;
  auto text = [](const char* path, const char* words, Json rect, const char* scroll = nullptr) {
    Json t{{"path", path}, {"text", words}, {"rect", rect}, {"box", rect}, {"fits", true}, {"size", 30}};
    if (scroll) t["scroll"] = scroll;
    return t;
  };
  const Json buyButton{{"name", "Pop/BuyButton"}, {"path", "Pop/Panel/BuyButton"}, {"rect", {400, 900, 200, 80}},
                       {"covered_by", nullptr}, {"reachable", true}};
  struct Case {
    const char* what;
    std::vector<Json> texts;
    bool fault;
  };
  const Case cases[] = {
      {"a popup's coin counter over its title, neither on a button",
       {text("Pop/Panel/Title", "Премиум-билет", {200, 1000, 320, 60}), text("Pop/Gold/GoldText", "350", {480, 1010, 80, 40})},
       true},
      {"two labels of one button",
       {text("Pop/Panel/BuyButton/BuyText", "Get the pass", {410, 930, 180, 40}),
        text("Pop/Panel/BuyButton/Price", "$9.99", {450, 905, 100, 40})},
       true},
      {"a map label beside a popup's label",
       {text("Map/TicketButton/NoticeText", "Collect stars", {10, 600, 150, 30}),
        text("Pop/Panel/Music/Label", "Music", {120, 595, 80, 30})},
       true},
      {"one label drawn twice on one spot, as its shadow",
       {text("Pop/Panel/Title/Shadow", "Settings", {202, 998, 300, 60}), text("Pop/Panel/Title", "Settings", {200, 1000, 300, 60})},
       false},
      {"the same words on two labels half over each other",
       {text("Pop/Panel/A/Count", "x1", {300, 500, 40, 30}), text("Pop/Panel/B/Count", "x1", {320, 500, 40, 30})},
       true},
      {"labels that only touch",
       {text("Pop/Panel/A", "Free", {100, 500, 100, 30}), text("Pop/Panel/B", "Premium", {198, 500, 120, 30})},
       false},
      {"a list's row scrolling under the bar's label",
       {text("List/Title", "Stages", {200, 1100, 300, 60}), text("List/Scroll/Content/Row/Label", "Stage 4", {250, 1110, 100, 40}, "List/Scroll")},
       false},
  };
  for (const Case& c : cases) {
    Json layout{{"screen", {0, 0, 720, 1280}}, {"safe", {0, 0, 720, 1280}}, {"texts", c.texts},
                {"tappables", Json::array({buyButton})}};
    int overlaps = 0;
    for (const Json& f : scenes::LayoutDump::Faults(layout)) overlaps += f["fault"] == "texts_overlap";
    EXPECT_EQ(overlaps, c.fault ? 1 : 0) << c.what;
  }
}

TEST(LayoutCheckTest, ALabelsBoxReachingPastTheScreensEdgeIsAFault) {
  using engine::Json;
  // "Rewards ready!" fitted into a box that started off the left edge touched the edge.
  for (const auto& [box, fault] : {std::pair{Json{-3.3, 600, 160, 30}, true}, std::pair{Json{8, 600, 137, 30}, false}}) {
    const Json t{{"path", "Map/TicketButton/NoticeText"}, {"text", "Rewards ready!"}, {"rect", {8, 600, 137, 30}},
                 {"box", box}, {"fits", true}, {"size", 20}};
    const Json layout{{"screen", {0, 0, 720, 1280}}, {"safe", {0, 0, 720, 1280}}, {"texts", Json::array({t})}, {"tappables", Json::array()}};
    int found = 0;
    for (const Json& f : scenes::LayoutDump::Faults(layout)) found += f["fault"] == "text_box_outside_screen";
    EXPECT_EQ(found, fault ? 1 : 0) << box.dump();
  }
}

TEST(LayoutCheckTest, LettersOnAPopupFramesLineAreAFault) {
  using engine::Json;
  // A square frame picture over 520 x 600 pixels: its line's inner edge lies 32.5 in from the
  // sides and 37.5 from the top and bottom, bending in by about 100 at the corners.
  const Json frame{100, 300, 520, 600};
  struct Case {
    const char* what;
    Json rect;
    bool onFrame;  // drawn on the frame itself, not on a button of its own
    bool fault;
  };
  const Case cases[] = {
      {"a title inside the line", {200, 780, 300, 50}, true, false},
      {"a long title reaching the side line", {120, 600, 300, 50}, true, true},
      {"a title reaching the top line", {250, 850, 200, 20}, true, true},
      {"inside the straight edges but where the corner bends in", {140, 820, 200, 40}, true, true},
      {"a button's caption standing on the button, over the line", {120, 600, 300, 50}, false, false},
  };
  for (const Case& c : cases) {
    Json t{{"path", "Pop/Panel/Title"}, {"text", "Ежедневный бонус"}, {"rect", c.rect}, {"box", c.rect}, {"fits", true}, {"size", 40}};
    if (c.onFrame) {
      t["frame"] = frame;
      t["frame_picture"] = "ui.panel";
    }
    const Json layout{{"screen", {0, 0, 720, 1280}}, {"safe", {0, 0, 720, 1280}}, {"texts", Json::array({t})}, {"tappables", Json::array()}};
    int found = 0;
    for (const Json& f : scenes::LayoutDump::Faults(layout)) found += f["fault"] == "text_on_frame_line";
    EXPECT_EQ(found, c.fault ? 1 : 0) << c.what;
  }
}

TEST(LayoutCheckTest, ATitleBoxOnAFrameLiesInsideItsLineSoLettersThatFitItClearIt) {
  // Titles as wide as the frame less 50 on each side reached the brown line in Russian (Daily
  // Bonus, Weekly Bonus, Hot Time, More Games, Exit, Rate Us), at the sides or where the line
  // bends in at the top corners.
  struct Case {
    engine::Vec2 frame, centre, size;
    float font;
  };
  const Case cases[] = {
      {{860, 760}, {0, 280}, {760, 110}, 70},  {{1000, 900}, {0, 350}, {900, 110}, 70},  {{900, 900}, {0, 340}, {800, 110}, 72},
      {{860, 640}, {0, 180}, {760, 120}, 60},  {{860, 720}, {0, 260}, {760, 110}, 70},   {{940, 1440}, {0, 610}, {760, 110}, 76},
  };
  for (const Case& c : cases) {
    const std::string picture = scenes::PopupPanel::FramePicture(c.frame);
    engine::Vec2 centre = c.centre, size = c.size;
    const float letters = scenes::PopupPanel::kLettersPerFontSize * c.font;
    scenes::PopupPanel::KeepInsideFrameLine(c.frame, picture, centre, size, letters, scenes::PopupPanel::kLinePad);
    const engine::Rect frame{-c.frame.x / 2, -c.frame.y / 2, c.frame.x, c.frame.y};
    // Only the sides come in: the upright place is the template's own.
    EXPECT_FLOAT_EQ(size.y, c.size.y);
    EXPECT_FLOAT_EQ(centre.y, c.centre.y);
    EXPECT_LT(size.x, c.size.x) << "each of these reached the line";
    // Letters as wide as the box at their height clear the line, corners and all.
    const float h = std::min(letters, size.y);
    const engine::Rect ink{centre.x - size.x / 2, centre.y - h / 2, size.x, h};
    EXPECT_EQ(scenes::PopupPanel::IntoFrameLine(frame, picture, ink), 0.f) << c.frame.x << "x" << c.frame.y;
  }
}

TEST(LayoutCheckTest, WhatAStageShowsUnderTheAdBannersStripIsAFault) {
  using engine::Json;
  // The banner holds the bottom 67 pixels of a stage; a press there lands on the ad.
  const Json strip{0, 0, 720, 66.7};
  auto tap = [](const char* name, Json rect) {
    return Json{{"name", name}, {"path", std::string("Pop/") + name}, {"rect", rect}, {"covered_by", nullptr}, {"reachable", true}};
  };
  auto text = [](const char* path, Json rect) {
    return Json{{"path", path}, {"text", "Free"}, {"rect", rect}, {"box", rect}, {"fits", true}, {"size", 30}};
  };
  struct Case {
    const char* what;
    Json texts, taps, pictures;
    bool banner;
    int faults;
  };
  const Case cases[] = {
      {"an ad button reaching 20 pixels into the strip", Json::array(), Json::array({tap("AdButton", {480, 47, 200, 72})}),
       Json::array(), true, 1},
      {"its caption", Json::array({text("Pop/AdButton/Text", {540, 50, 80, 40})}), Json::array(), Json::array(), true, 1},
      {"a popup frame's picture", Json::array(), Json::array(),
       Json::array({Json{{"path", "Pop/Panel"}, {"rect", {10, 60, 700, 300}}, {"by", 6.7}}}), true, 1},
      {"a button just above the strip", Json::array(), Json::array({tap("AdButton", {480, 67, 200, 72})}), Json::array(), true, 0},
      {"a tap-anywhere area over the whole screen", Json::array(), Json::array({tap("TapArea", {0, 0, 720, 1280})}),
       Json::array(), true, 0},
      {"the ad's own words", Json::array({text("Services/AdCanvas/AdBanner/AdBannerText", {300, 10, 120, 40})}), Json::array(),
       Json::array(), true, 0},
      {"no banner on this screen", Json::array({text("Map/Bar/Label", {300, 10, 120, 40})}), Json::array(), Json::array(), false, 0},
  };
  for (const Case& c : cases) {
    Json layout{{"screen", {0, 0, 720, 1280}}, {"safe", {0, 0, 720, 1280}}, {"texts", c.texts}, {"tappables", c.taps}};
    if (c.banner) {
      layout["banner"] = strip;
      layout["pictures_under_banner"] = c.pictures;
    }
    int found = 0;
    for (const Json& f : scenes::LayoutDump::Faults(layout))
      found += f["fault"].get<std::string>().find("_under_banner") != std::string::npos;
    EXPECT_EQ(found, c.faults) << c.what;
  }
}

}  // namespace
