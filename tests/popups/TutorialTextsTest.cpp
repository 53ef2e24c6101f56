// The texts a player reads in the tutorials: every shipped text has its translation in every
// language, a tutorial's explanation is translated rather than copied from English, and each
// explanation in each language fits the tutorial's text box at a size still easy to read.
#include <algorithm>
#include <filesystem>
#include <fstream>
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
