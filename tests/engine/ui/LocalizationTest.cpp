/*
 * Checks the translation table, the text look-up and formatting built on it, and the labels that
 * follow the chosen language. Some tests read the shipped table under assets, others load small
 * tables written in the test. Language and table are shared through the static Localize calls, so
 * within a test each switch carries over to the next check. The last test is about something else:
 * it types, drags and dumps controls through the scripted driver.
 */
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
  // The base set-up resets the runtime, so it runs first; the resource root is then pointed at the
  // source tree's assets, where the shipped table is found.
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
  // 17 is past the sixteen languages. German was chosen just before, so ending at English shows a
  // real fallback and not an unchanged setting.
  Localize::SetLanguageNumber(17);
  EXPECT_EQ(Localize::CurrentLanguage(), "English");
}

TEST_F(LocalizationTest, LookupFallsBackToEnglishAndUnknownTermsShowThemselves) {
  LocalizationTable t;
  // The two rows miss a translation in different ways: Hi has an empty German cell, while Only has
  // no cell past English. Both must fall back to English.
  ASSERT_TRUE(t.Load(R"({"languages":["English","French","German"],
                         "terms":{"Hi":["Hello","Bonjour",""],"Only":["Just English"]}})"));
  Localize::SetTable(t);
  Localize::SetLanguage("French");
  EXPECT_EQ(Localize::Get("Hi"), "Bonjour");
  EXPECT_EQ(Localize::Get("Only"), "Just English");
  Localize::SetLanguage("German");
  EXPECT_EQ(Localize::Get("Hi"), "Hello");
  EXPECT_EQ(Localize::Get("NoSuchTerm"), "NoSuchTerm");
  // An unknown name does more than return false: the language goes from German back to English.
  EXPECT_FALSE(Localize::SetLanguage("Klingon"));
  EXPECT_EQ(Localize::CurrentLanguage(), "English");
  // A broken table is refused with a log line, never a crash.
  LocalizationTable bad;
  EXPECT_FALSE(bad.Load("{ not json"));
  EXPECT_FALSE(bad.Load(R"({"terms":{}})"));
  // A refused table still answers look-ups, giving back the term itself.
  EXPECT_EQ(bad.Get("Hi", 0), "Hi");
}

TEST_F(LocalizationTest, TableReadsEveryShapeOfCellAndRefusesFlawedText) {
  struct Case {
    const char* what;
    std::string text;
    bool ok;
    std::string term;
    // Index into the table's languages, counted from 0, so 1 is French here.
    int language;
    std::string want;
  };
  // The outer object is left open after "terms":, so each text built on this must close both the
  // terms and the whole, hence the double brace at the end.
  const std::string head = R"({"languages":["English","French"],"terms":)";
  // The raw strings hand the backslashes to the loader undecoded. The multi-byte row takes the
  // edges of valid UTF-8: U+D7FF, U+10000 and U+10FFFF; the refused rows step just over them, with
  // U+D800 and U+110000. Where the languages come after the terms, a row is read before its proper
  // length is known, and the extra cell must still do no harm. Of a term given twice, the later
  // row wins.
  const Case cases[] = {
      {"escapes", head + R"({"Q":["a", "say \"hi\"\n\\ \/ \t\b\f\r"]}})", true, "Q", 1, "say \"hi\"\n\\ / \t\b\f\r"},
      {"unicode escapes", head + R"({"Q":["a", "caf\u00e9 \ud83d\ude00"]}})", true, "Q", 1, "caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {"multi-byte text", head + "{\"Q\":[\"a\", \"\xED\x9F\xBF \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF\"]}}", true, "Q", 1,
       "\xED\x9F\xBF \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF"},
      {"a cell that is not a text", head + R"({"Q":["Hi", 5]}})", true, "Q", 1, "Hi"},
      {"a term that is a text", head + R"({"Q":"Just"}})", true, "Q", 1, "Just"},
      {"a row past the languages", head + R"({"Q":["a","b","c"]}})", true, "Q", 1, "b"},
      {"a short row", head + R"({"Q":["a"]}})", true, "Q", 1, "a"},
      {"a term given twice", head + R"({"Q":["a","first"],"Q":["a","second"]}})", true, "Q", 1, "second"},
      {"terms before languages", R"({"terms":{"Q":["a","b","c"]},"languages":["English","French"]})", true, "Q", 1, "b"},
      {"another key", head + R"({"Q":["a","b"]},"version":2})", true, "Q", 1, "b"},
      {"a byte order mark", "\xEF\xBB\xBF" + head + R"({"Q":["a","b"]}} )", true, "Q", 1, "b"},
      {"no terms", R"({"languages":["English"]})", true, "Q", 0, "Q"},
      {"overlong UTF-8", head + "{\"Q\":[\"a\", \"\xC0\xAF\"]}}", false, "Q", 1, "Q"},
      {"a UTF-8 surrogate", head + "{\"Q\":[\"a\", \"\xED\xA0\x80\"]}}", false, "Q", 1, "Q"},
      {"UTF-8 past U+10FFFF", head + "{\"Q\":[\"a\", \"\xF4\x90\x80\x80\"]}}", false, "Q", 1, "Q"},
      {"cut UTF-8", head + "{\"Q\":[\"a\", \"\xE2\x82\"]}}", false, "Q", 1, "Q"},
      {"a raw tab", head + "{\"Q\":[\"a\", \"x\ty\"]}}", false, "Q", 1, "Q"},
      {"a bad escape", head + R"({"Q":["a", "\q"]}})", false, "Q", 1, "Q"},
      {"text after the table", head + R"({"Q":["a","b"]}} x)", false, "Q", 1, "Q"},
      {"an unclosed text", head + R"({"Q":["a","b]}})", false, "Q", 1, "Q"},
      {"no languages", R"({"languages":[],"terms":{"Q":["a"]}})", false, "Q", 0, "Q"},
  };
  for (const Case& c : cases) {
    LocalizationTable t;
    EXPECT_EQ(t.Load(c.text), c.ok) << c.what;
    EXPECT_EQ(t.Get(c.term, c.language), c.want) << c.what;
    // A failed load keeps nothing, not even rows read before the flaw: in "text after the table"
    // the row for Q is complete by the time the stray x turns up.
    if (!c.ok) EXPECT_EQ(t.termCount(), 0u) << c.what;
  }
}

TEST_F(LocalizationTest, ShippedTableHoldsEveryCellOfItsFile) {
  const auto text = Resources::LoadText("texts/terms");
  ASSERT_TRUE(text);
  // The file is read a second time with the general JSON parser, as an independent check on the
  // table's own loader.
  const Json file = ParseJson(*text);
  ASSERT_TRUE(file.is_object());
  const auto& table = Localize::Table();
  ASSERT_EQ(table.termCount(), file["terms"].size());
  for (const auto& [term, cells] : file["terms"].items())
    for (size_t i = 0; i < table.languages().size(); ++i) {
      // A missing cell and an empty one count the same, and both expect the English cell, the
      // row's first. Each cell in the file has to be a text, because get<std::string> throws on
      // any other kind.
      const std::string cell = i < cells.size() ? cells[i].get<std::string>() : "";
      EXPECT_EQ(table.Get(term, static_cast<int>(i)), cell.empty() ? cells[0].get<std::string>() : cell)
          << term << " in " << table.languages()[i];
    }
}

TEST_F(LocalizationTest, FormatTextFillsNumberedPlaceholders) {
  struct Case { std::string fmt, want; };
  // 250 fills {0} and x fills {1}. Doubled braces come out as single ones, so {{0}} gives {0} with
  // no number put in. {2} has no argument and {a} is no number, so both stay as written.
  for (const Case& c : {Case{"{0} coins", "250 coins"}, Case{"{1} of {0}", "x of 250"}, Case{"{0}{0}", "250250"},
                        Case{"{{0}} {0}", "{0} 250"}, Case{"{2} left", "{2} left"}, Case{"{a} {", "{a} {"}})
    EXPECT_EQ(FormatText(c.fmt, 250, "x"), c.want) << c.fmt;
  Localize::SetLanguage("Korean");
  // The number lands inside the Korean phrase, since the translated text decides where the
  // placeholder goes.
  EXPECT_EQ(Localize::Format("Coins", 30), "코인 30개");
}

TEST_F(LocalizationTest, LocalizedTextFollowsALanguageSwitchEvenWhileHidden) {
  auto* label = Box("Title", canvasObj, {0.5f, 0.5f}, {400, 100}).gameObject().AddComponent<UIText>();
  auto* loc = label->gameObject().AddComponent<LocalizedText>();
  // No frame is run in this test, so the label has to change within SetTerm and SetLanguage
  // themselves.
  loc->SetTerm("Stage", {"12"});
  EXPECT_EQ(label->text, "Stage 12");
  std::vector<std::string> heard;
  Localize::onLanguageChanged().AddListener([&](const std::string& l) { heard.push_back(l); });
  Localize::SetLanguage("French");
  EXPECT_EQ(label->text, "Niveau 12");
  label->gameObject().SetActive(false);
  // The switch happens while the label is off; the new text must be there once it is shown again.
  Localize::SetLanguage("Japanese");
  label->gameObject().SetActive(true);
  EXPECT_EQ(label->text, "ステージ 12");
  // Each switch so far is reported once and in order, also the one made while the label was
  // hidden.
  EXPECT_EQ(heard, (std::vector<std::string>{"French", "Japanese"}));
  Localize::SetLanguage("Indonesian");
  // IndexOf may find nothing, and its result is used unchecked, so the language named here must be
  // in the shipped table.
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
  // The content is 1800 high in a 600 high view, which leaves 1200 to scroll.
  auto& content = Box("ListContent", &view.gameObject(), {0.5f, 1}, {600, 1800});
  content.pivot = {0.5f, 1};
  scroll->content = &content;
  scroll->horizontal = false;
  // Without inertia the content stops where the drag ends, so the distance can be checked closely.
  scroll->inertia = false;

  // The integer field drops the x, and the reply gives the text the field kept rather than the
  // text sent. The command also ends the edit, which is how the listener gets 123.
  Json r = d.ExecuteJson({{"do", "type"}, {"name", "CountField"}, {"text", "12x3"}});
  ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
  EXPECT_EQ(r["text"], "123");
  EXPECT_EQ(ended, "123");
  r = d.ExecuteJson({{"do", "drag"}, {"from", "List"}, {"dx", 0}, {"dy", 300}, {"frames", 6}});
  ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
  EXPECT_NEAR(content.anchoredPosition().y, 300, 0.5f);
  // Typing into a control that is no input field, or dragging from a name that is not there, comes
  // back as a reply with ok false.
  EXPECT_FALSE(d.ExecuteJson({{"do", "type"}, {"name", "OkButton"}, {"text", "1"}})["ok"].get<bool>());
  EXPECT_FALSE(d.ExecuteJson({{"do", "drag"}, {"from", "Nowhere"}})["ok"].get<bool>());

  Json ui = DumpUi();
  // Searches the one dump taken above, so a change to a control after that would not be seen here.
  auto find = [&](const std::string& name) {
    for (auto& e : ui)
      if (e["name"] == name) return e;
    return Json();
  };
  EXPECT_EQ(find("OkButton")["type"], "Button");
  EXPECT_EQ(find("OkButton")["interactable"], true);
  EXPECT_EQ(find("CountField")["text"], "123");
  // The position is 1 at the top and falls as the list moves up: 1 - 300 / 1200 = 0.75.
  EXPECT_NEAR(find("List")["normalizedPosition"][1].get<float>(), 1 - 300.f / 1200, 1e-3);
}

}  // namespace
}  // namespace uitest
