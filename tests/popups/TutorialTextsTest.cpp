// The texts a player reads in the tutorials: every shipped text has its translation in every
// language, a tutorial's explanation is translated rather than copied from English, each
// explanation in each language fits the tutorial's text box at a size still easy to read, and a
// lesson that speaks of its stage's missions is right about them.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>
#include <sstream>
#include <string>
#include <vector>

#include "StageFlowFixture.h"
#include "board/StageManager.h"
#include "engine/core/Json.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UIText.h"
#include "popups/TutorialController.h"

namespace {

using engine::Json;

Json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

const std::filesystem::path kAssets = GQ_SOURCE_DIR "/assets";

// Every explanation term the shipped tutorial scripts name, in script order.
std::vector<std::string> ExplanationTerms() {
  std::vector<std::string> terms;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(kAssets / "PTutoData")) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const Json script = ReadJson(file);
    for (const Json& step : script["pracTutoDatas"]) {
      const std::string term = step.value("explanation", std::string("null"));
      if (term != "null") terms.push_back(term);
    }
  }
  return terms;
}

TEST(ShippedTextsTest, EveryTermHasATextInEveryLanguage) {
  const Json table = ReadJson(kAssets / "texts" / "terms.json");
  const Json& languages = table["languages"];
  ASSERT_EQ(languages.size(), 16u);
  for (const auto& [term, texts] : table["terms"].items()) {
    ASSERT_EQ(texts.size(), languages.size()) << term;
    for (size_t i = 0; i < texts.size(); ++i)
      EXPECT_FALSE(texts[i].get<std::string>().empty()) << term << " has no " << languages[i].get<std::string>() << " text";
  }
}

TEST(ShippedTextsTest, TutorialExplanationsAreTranslatedNotCopied) {
  const Json table = ReadJson(kAssets / "texts" / "terms.json");
  const std::vector<std::string> terms = ExplanationTerms();
  ASSERT_GE(terms.size(), 24u);
  for (const std::string& term : terms) {
    ASSERT_TRUE(table["terms"].contains(term)) << term << " is named by a tutorial but has no texts";
    const Json& texts = table["terms"][term];
    for (size_t i = 1; i < texts.size(); ++i)
      EXPECT_NE(texts[i], texts[0]) << term << " in " << table["languages"][i].get<std::string>() << " is the English text";
  }
}

// What the lessons' texts say about their stages' missions (in every language, as the English
// does): a mission of this id (and colour, and count, where the text names them), whether the text
// names every mission, whether it says which comes first. A stage whose missions change under its
// lesson ("collect one" while it asks for fifty) fails here until the text follows.
struct MissionWord {
  const char* term;
  std::vector<std::tuple<int, int, int>> named;  // id, colour (-1 any), count (-1 any)
  bool all;
  int first;  // the id of the first mission, -1 when the text does not say
};

TEST(ShippedTextsTest, LessonTextsAgreeWithTheMissionsOfTheirStages) {
  const MissionWord words[] = {
      {"TUTO_0001_3", {{0, 0, -1}}, false, -1},             // the red gems shown at the top
      {"TUTO_0002_1", {{1, -1, 1}, {0, 0, -1}}, true, -1},  // one line special and the red gems
      {"TUTO_0006_1", {{10, -1, -1}}, false, -1},           // the gold under the gems
      {"Anemone", {{45, -1, -1}}, false, -1},               // a match beside an anemone collects it
      {"Relic", {{25, -1, -1}}, false, -1},                 // the relic falls onto its target
      {"TUTO_MULTIMAP", {{10, -1, -1}}, false, 10},         // all the gold here moves the play on
      {"TUTO_INVISIBLE_BOX", {{10, -1, -1}}, false, 10},
  };
  // term -> the stages whose lesson shows it
  std::map<std::string, std::vector<int>> stagesOf;
  const Json index = ReadJson(kAssets / "PracticeTutorialData.json");
  for (const Json& row : index["tutoDatas"]) {
    char name[32];
    std::snprintf(name, sizeof name, "TUTO%04d.json", row["id"].get<int>());
    const Json script = ReadJson(kAssets / "PTutoData" / name);
    for (const Json& step : script["pracTutoDatas"])
      stagesOf[step.value("explanation", std::string())].push_back(row["stage"].get<int>());
  }
  for (const MissionWord& w : words) {
    ASSERT_FALSE(stagesOf[w.term].empty()) << w.term << " is shown by no lesson";
    for (int stage : stagesOf[w.term]) {
      SCOPED_TRACE(std::string(w.term) + " on stage " + std::to_string(stage));
      char name[32];
      std::snprintf(name, sizeof name, "%04d.json", stage);
      std::vector<std::tuple<int, int, int>> missions;  // id, colour, count
      const Json record = ReadJson(kAssets / "MapData" / name);
      for (const Json& m : record["missions"])
        if (m.get<int>() != -1) missions.emplace_back(m.get<int>() % 10000 / 10, m.get<int>() % 10, m.get<int>() / 10000);
      for (const auto& [id, colour, count] : w.named)
        EXPECT_TRUE(std::any_of(missions.begin(), missions.end(), [&](const auto& m) {
          return std::get<0>(m) == id && (colour < 0 || std::get<1>(m) == colour) && (count < 0 || std::get<2>(m) == count);
        })) << "the text names a mission of id " << id << " (colour " << colour << ", count " << count << ")";
      if (w.all) EXPECT_EQ(missions.size(), w.named.size()) << "the text names every mission";
      if (w.first >= 0) {
        ASSERT_FALSE(missions.empty());
        EXPECT_EQ(std::get<0>(missions.front()), w.first) << "the text says which mission moves the play on";
      }
    }
  }
}

class TutorialTextBoxTest : public StageFlowTest {};

TEST_F(TutorialTextBoxTest, EveryExplanationFitsTheBoxInEveryLanguage) {
  LoadStage(1);
  auto* tutorial = dynamic_cast<popups::TutorialController*>(board::StageManager::GetInstance()->tutorialController);
  ASSERT_NE(tutorial, nullptr);
  engine::ui::UIText* label = tutorial->explanationText.Get();
  engine::GameObject* box = tutorial->textbox.Get();
  ASSERT_TRUE(label && box);
  const engine::Vec2 size = label->rectTransform().size();
  const engine::Vec2 bubble = engine::ui::EnsureRect(*box).size();
  EXPECT_LE(size.x, bubble.x);
  EXPECT_LE(size.y, bubble.y);
  auto& table = engine::ui::Localize::Table();
  for (const std::string& term : ExplanationTerms())
    for (int language = 0; language < static_cast<int>(table.languages().size()); ++language) {
      label->text = table.Get(term, language);
      const int font = label->ResolvedFontSize();
      const engine::Vec2 drawn = engine::ui::TextMetrics::Measure(label->text, static_cast<float>(font), size.x);
      // Best fit would shrink any text into any box; below this size the phone's text is too small.
      EXPECT_GE(font, 32) << term << " in " << table.languages()[static_cast<size_t>(language)];
      EXPECT_TRUE(drawn.x <= size.x + 0.5f && drawn.y <= size.y + 0.5f)
          << term << " in " << table.languages()[static_cast<size_t>(language)] << " runs past its box at size " << font
          << ": " << drawn.x << " x " << drawn.y;
    }
}

}  // namespace
