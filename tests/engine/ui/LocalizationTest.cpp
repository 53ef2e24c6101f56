#include "UiTestUtil.h"
#include "engine/driver/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Localize.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiDriver.h"

namespace uitest {
namespace {

class LocalizationTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Resources::SetRoot(GQ_SOURCE_DIR "/assets");
  }
};

TEST_F(LocalizationTest, ShippedTableListsSixteenLanguagesInNumberOrder) {
  auto& t = Localize::Table();
  ASSERT_EQ(t.languages().size(), 16u);
  EXPECT_EQ(t.languages()[0], "English");
  EXPECT_EQ(t.languages()[8], "Korean");
  EXPECT_EQ(t.languages()[11], "Chinese (TW)");
  EXPECT_EQ(t.languages()[15], "Arabic");
  Localize::SetLanguageNumber(3);
  EXPECT_EQ(Localize::CurrentLanguage(), "German");
  EXPECT_EQ(Localize::Get("Play"), "Spielen");
  Localize::SetLanguageNumber(17);
  EXPECT_EQ(Localize::CurrentLanguage(), "English");
}

TEST_F(LocalizationTest, LookupFallsBackToEnglishAndUnknownTermsShowThemselves) {
  LocalizationTable t;
  ASSERT_TRUE(t.Load(R"({"languages":["English","French","German"],
                         "terms":{"Hi":["Hello","Bonjour",""],"Only":["Just English"]}})"));
  Localize::SetTable(t);
  Localize::SetLanguage("French");
  EXPECT_EQ(Localize::Get("Hi"), "Bonjour");
  EXPECT_EQ(Localize::Get("Only"), "Just English");
  Localize::SetLanguage("German");
  EXPECT_EQ(Localize::Get("Hi"), "Hello");
  EXPECT_EQ(Localize::Get("NoSuchTerm"), "NoSuchTerm");
  EXPECT_FALSE(Localize::SetLanguage("Klingon"));
  EXPECT_EQ(Localize::CurrentLanguage(), "English");
  // A broken table is refused with a log line, never a crash.
  LocalizationTable bad;
  EXPECT_FALSE(bad.Load("{ not json"));
  EXPECT_FALSE(bad.Load(R"({"terms":{}})"));
  EXPECT_EQ(bad.Get("Hi", 0), "Hi");
}

TEST_F(LocalizationTest, FormatTextFillsNumberedPlaceholders) {
  struct Case { std::string fmt, want; };
  for (const Case& c : {Case{"{0} coins", "250 coins"}, Case{"{1} of {0}", "x of 250"}, Case{"{0}{0}", "250250"},
                        Case{"{{0}} {0}", "{0} 250"}, Case{"{2} left", "{2} left"}, Case{"{a} {", "{a} {"}})
    EXPECT_EQ(FormatText(c.fmt, 250, "x"), c.want) << c.fmt;
  Localize::SetLanguage("Korean");
  EXPECT_EQ(Localize::Format("Coins", 30), "코인 30개");
}

TEST_F(LocalizationTest, LocalizedTextFollowsALanguageSwitchEvenWhileHidden) {
  auto* label = Box("Title", canvasObj, {0.5f, 0.5f}, {400, 100}).gameObject().AddComponent<UIText>();
  auto* loc = label->gameObject().AddComponent<LocalizedText>();
  loc->SetTerm("Stage", {"12"});
  EXPECT_EQ(label->text, "Stage 12");
  std::vector<std::string> heard;
  Localize::onLanguageChanged().AddListener([&](const std::string& l) { heard.push_back(l); });
  Localize::SetLanguage("French");
  EXPECT_EQ(label->text, "Niveau 12");
  label->gameObject().SetActive(false);
  Localize::SetLanguage("Japanese");
  label->gameObject().SetActive(true);
  EXPECT_EQ(label->text, "ステージ 12");
  EXPECT_EQ(heard, (std::vector<std::string>{"French", "Japanese"}));
  Localize::SetLanguage("Indonesian");
  Localize::Table().Set("Retry", *Localize::Table().IndexOf("Indonesian"), "");  // an empty cell
  loc->SetTerm("Retry");
  EXPECT_EQ(label->text, "Retry");
}

TEST_F(LocalizationTest, DriverDragsTypesAndDumpsControls) {
  RegisterUiDriver();
  auto& d = Driver::Get();
  auto& okImg = ImageBox("OkButton", canvasObj, {0.5f, 0.5f}, {300, 100}, {0, -600});
  okImg.gameObject().AddComponent<Button>();
  auto& fieldImg = ImageBox("CountField", canvasObj, {0.5f, 0.5f}, {300, 100}, {0, -400});
  auto* field = fieldImg.gameObject().AddComponent<InputField>();
  field->contentType = ContentType::IntegerNumber;
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  auto& view = ImageBox("List", canvasObj, {0.5f, 0.5f}, {600, 600}, {0, 200});
  auto* scroll = view.gameObject().AddComponent<ScrollRect>();
  auto& content = Box("ListContent", &view.gameObject(), {0.5f, 1}, {600, 1800});
  content.pivot = {0.5f, 1};
  scroll->content = &content;
  scroll->horizontal = false;
  scroll->inertia = false;

  Json r = d.ExecuteJson({{"do", "type"}, {"name", "CountField"}, {"text", "12x3"}});
  ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
  EXPECT_EQ(r["text"], "123");
  EXPECT_EQ(ended, "123");
  r = d.ExecuteJson({{"do", "drag"}, {"from", "List"}, {"dx", 0}, {"dy", 300}, {"frames", 6}});
  ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
  EXPECT_NEAR(content.anchoredPosition().y, 300, 0.5f);
  EXPECT_FALSE(d.ExecuteJson({{"do", "type"}, {"name", "OkButton"}, {"text", "1"}})["ok"].get<bool>());
  EXPECT_FALSE(d.ExecuteJson({{"do", "drag"}, {"from", "Nowhere"}})["ok"].get<bool>());

  Json ui = DumpUi();
  auto find = [&](const std::string& name) {
    for (auto& e : ui)
      if (e["name"] == name) return e;
    return Json();
  };
  EXPECT_EQ(find("OkButton")["type"], "Button");
  EXPECT_EQ(find("OkButton")["interactable"], true);
  EXPECT_EQ(find("CountField")["text"], "123");
  EXPECT_NEAR(find("List")["normalizedPosition"][1].get<float>(), 1 - 300.f / 1200, 1e-3);
}

}  // namespace
}  // namespace uitest
