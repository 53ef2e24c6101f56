// The settings as the player meets them: switches that act at once and survive a restart, the
// sixteen languages switching every text, the cloud save and load between two devices of one
// account, and the terms consent that lets go only when every switch is on.
#include "SystemPopupsFixture.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIText.h"
#include "foundation/LanguageManager.h"
#include "foundation/SoundManager.h"
#include "popups/LanguagePopup.h"

using engine::Json;

namespace {

// Every term of the shipped table, by name.
std::vector<std::string> TermNames() {
  // The path is built from the source directory, so the test does not depend on where it is run
  // from.
  std::ifstream in(GQ_SOURCE_DIR "/assets/texts/terms.json");
  std::stringstream text;
  text << in.rdbuf();
  const engine::Json table = engine::ParseJson(text.str());
  std::vector<std::string> names;
  for (const auto& [term, row] : table["terms"].items()) names.push_back(term);
  return names;
}

// False means off, but also that no object of this name was found or that it carries no Toggle.
bool ToggleOn(const char* name) {
  engine::GameObject* g = engine::GameObject::Find(name);
  auto* t = g ? g->GetComponent<engine::ui::Toggle>() : nullptr;
  return t && t->isOn();
}

// A running total, so callers compare it before and after an action.
int Haptics() { return foundation::SoundManager::GetInstance()->haptics().Count(); }

}  // namespace

TEST_F(SystemPopupsTest, EachSwitchActsAtOnceAndSurvivesARestart) {
  Boot();
  CloseOffer();
  Tap("SetupButton");
  ASSERT_FALSE(Popup("Popup_Setup_AOS").is_null());
  Json s = Dump()["settings"];
  // The taps below flip the switches, so music and sound have to begin on. Vibration may begin
  // either way; its value is remembered and the opposite expected.
  ASSERT_TRUE(s["music"].get<bool>() && s["sound"].get<bool>());
  const bool vibration = s["vibration"].get<bool>();
  Tap("Popup_Setup_AOS/MusicToggle");
  Tap("Popup_Setup_AOS/SoundToggle");
  Tap("Popup_Setup_AOS/VibrationButton");
  s = Dump()["settings"];
  EXPECT_FALSE(s["music"].get<bool>());
  EXPECT_EQ(s["musicVolume"], 0.f) << "the music is silent at once";
  EXPECT_FALSE(s["sound"].get<bool>());
  EXPECT_EQ(s["vibration"].get<bool>(), !vibration);
  Dump();  // takes the clips played so far
  Tap("Popup_Setup_AOS/LanguageButton");
  EXPECT_TRUE(Dump()["sounds"].empty()) << "no button sound and no popup sound with sound off";
  Tap("Popup_Language/CloseButton");

  // Starts the app again on the same profile, so what is read from here on comes from the stored
  // settings.
  Start("A");
  Boot();
  CloseOffer();
  s = Dump()["settings"];
  EXPECT_FALSE(s["music"].get<bool>());
  EXPECT_EQ(s["musicVolume"], 0.f) << "the world map's music starts silent";
  EXPECT_FALSE(s["sound"].get<bool>());
  EXPECT_EQ(s["vibration"].get<bool>(), !vibration);
  Tap("SetupButton");
  EXPECT_FALSE(ToggleOn("MusicToggle"));
  EXPECT_FALSE(ToggleOn("SoundToggle"));
  // Vibration follows the switch: a blast's pulse only while on.
  for (int round = 0; round < 2; ++round) {
    const bool on = Dump()["settings"]["vibration"].get<bool>();
    const int before = Haptics();
    foundation::SoundManager::GetInstance()->Vibration();
    EXPECT_EQ(Haptics(), before + (on ? 1 : 0)) << (on ? "on" : "off");
    Tap("Popup_Setup_AOS/VibrationButton");
  }
  Tap("Popup_Setup_AOS/MusicToggle");
  Tap("Popup_Setup_AOS/SoundToggle");
  EXPECT_NEAR(Dump()["settings"]["musicVolume"].get<float>(), 0.4f, 1e-4) << "music back at its own volume, not 1";
  // Empties the list of played clips, so that the sounds found next belong to the language button
  // and its popup.
  Dump();
  Tap("Popup_Setup_AOS/LanguageButton");
  EXPECT_FALSE(Dump()["sounds"].empty());
}

// A popup opened from the settings dims the settings below it: its close button stands on the
// settings' one, read as one button, or well apart from it; a second X just beside the dimmed one
// reads as two buttons stacked.
TEST_F(SystemPopupsTest, APopupOpenedFromTheSettingsShowsOneCloseButtonWhereTheSettingsHadIt) {
  Boot();
  CloseOffer();
  // Gives the close button's place on screen, or nothing when the popup, the button or its
  // visibility is missing. The settings must have one; a popup above them without one passes
  // unchecked.
  auto closeRect = [](const char* popup) -> std::optional<engine::Rect> {
    engine::GameObject* g = engine::GameObject::Find(popup);
    engine::GameObject* close = g ? g->FindChild("CloseButton") : nullptr;
    if (!close || !close->activeInHierarchy()) return std::nullopt;
    return engine::ui::EnsureRect(*close).ScreenRect();
  };
  for (const auto& [button, popup] : {std::pair{"LanguageButton", "Popup_Language"}, std::pair{"ConsentButton", "Popup_TermsOfService"}}) {
    SCOPED_TRACE(popup);
    Tap("SetupButton", 1.5);
    const std::optional<engine::Rect> below = closeRect("Popup_Setup_AOS");
    ASSERT_TRUE(below);
    Tap(std::string("Popup_Setup_AOS/") + button, 1.5);
    ASSERT_FALSE(Popup(popup).is_null());
    if (const std::optional<engine::Rect> above = closeRect(popup)) {
      const float dx = std::abs(above->Center().x - below->Center().x), dy = std::abs(above->Center().y - below->Center().y);
      // For a button 60 px wide and high, centres up to 2 px apart on both axes count as one
      // button, and 120 px or more on either axis as well apart. A shift of 40 px fails.
      const bool onIt = dx <= 2 && dy <= 2, apart = dx >= 2 * below->width || dy >= 2 * below->height;
      EXPECT_TRUE(onIt || apart) << "the close buttons' centres lie " << dx << ", " << dy << " px apart";
    }
    // Back closes one popup at a time, the upper one first, so it is pressed up to three times
    // until the settings are gone and the next round can open them from the world map.
    for (int i = 0; i < 3 && !Popup("Popup_Setup_AOS").is_null(); ++i) {
      Seconds(0.6);
      Do({{"do", "key"}, {"key", "back"}});
      Seconds(1);
    }
  }
}

TEST_F(SystemPopupsTest, EveryLanguageSwitchesEveryTextAtOnce) {
  Boot();
  CloseOffer();
  Tap("SetupButton");
  Tap("Popup_Setup_AOS/LanguageButton");
  const auto& table = engine::ui::Localize::Table();
  const std::vector<std::string> terms = TermNames();
  int previous = 1;
  // Language 1 comes last, so each of the sixteen is switched to once and left once, and the round
  // ends where it began. This has to agree with previous starting at 1.
  for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1}) {
    SCOPED_TRACE(foundation::LanguageManager::LanguageName(n));
    Tap(std::string("Popup_Language/") + popups::LanguagePopup::DeviceName(n), 0.3);
    EXPECT_EQ(Dump()["language"]["number"], n);
    // Texts of the language before that this one writes otherwise.
    std::set<std::string> stale;
    for (const std::string& term : terms) {
      // Languages count from 1 but table columns from 0. Going from 1 to 2 compares columns 0 and
      // 1; a term written alike in both is no sign of a missed switch and stays out of the set.
      const std::string before = table.Get(term, previous - 1), now = table.Get(term, n - 1);
      if (before != now) stale.insert(before);
    }
    for (auto* label : engine::Runtime::Get().FindObjectsOfType<engine::ui::UIText>()) {
      // Hidden labels are passed over, since the rule is about what the player can see now.
      if (!label->gameObject().activeInHierarchy()) continue;
      EXPECT_EQ(stale.count(label->text), 0u) << label->gameObject().name() << ": \"" << label->text << "\"";
    }
    previous = n;
  }
}

// The rasterizer tells of a missing glyph through the log, so the test draws all texts and then
// searches the messages. It runs without the app fixture and loads the table itself.
TEST(Glyphs, EveryTermInEveryLanguageAndEveryLanguageNameHasItsGlyphs) {
  std::ifstream in(GQ_SOURCE_DIR "/assets/texts/terms.json");
  std::stringstream text;
  text << in.rdbuf();
  engine::ui::LocalizationTable table;
  ASSERT_TRUE(table.Load(text.str()));
  engine::TextStyle style;
  style.fontSize = 20;
  // Throws away earlier messages, so that those read after the loop come from these texts.
  engine::Log::TakeRecent();
  for (int n = 1; n <= foundation::LanguageManager::kLanguageCount; ++n) {
    engine::TextRasterizer::Rasterize(popups::LanguagePopup::OwnName(n), style);
    for (const std::string& term : TermNames()) engine::TextRasterizer::Rasterize(table.Get(term, n - 1), style);
  }
  std::vector<std::string> missing;
  for (const std::string& l : engine::Log::TakeRecent())
    if (l.find("has no glyph") != std::string::npos) missing.push_back(l);
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << (missing.empty() ? "" : missing.front());
  // The check itself: a script no font here has is reported.
  engine::TextRasterizer::Rasterize("\u0D85\u0D86", style);
  // Guards the search above: if the wording of the log message changed, the list of missing glyphs
  // would stay empty and the test would pass without checking anything.
  bool reported = false;
  for (const std::string& l : engine::Log::TakeRecent()) reported |= l.find("has no glyph for U+0D85") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(SystemPopupsTest, ACloudSaveComesBackOnAnotherDeviceOfTheSameAccountOnlyWhenTheLoadIsConfirmed) {
  // Both devices sign in with the same account, which is what links the save on the first to the
  // load on the second. It is set again after the second Start.
  const auto signIn = [this] { Do({{"do", "service"}, {"name", "games"}, {"set", {{"account", "Alice"}}}}); };
  signIn();
  Boot();
  CloseOffer();
  Player().SetGold(4321);
  Player().SetItemHammer(7);
  Player().SetLevelStartCount(1, 3);
  Tap("SetupButton");
  // Booting may already have signed the player in, so the login button is pressed only when
  // needed.
  if (!Dump()["settings"]["signedIn"].get<bool>()) Tap("Popup_Setup_AOS/LoginButton", 1);
  ASSERT_TRUE(Dump()["settings"]["signedIn"].get<bool>());
  // Waits just 0.05 seconds, to catch the spinner before the answer closes it.
  Tap("Popup_Setup_AOS/SaveButton", 0.05);
  EXPECT_FALSE(Popup("Popup_Loading").is_null()) << "the spinner waits for the answer";
  Seconds(2);
  EXPECT_TRUE(Popup("Popup_Loading").is_null());
  EXPECT_TRUE(HasText(Popup("Popup_TextLog"), "Your progress is saved."));

  Start("B");
  signIn();
  Boot();
  CloseOffer();
  const int gold = Player().Gold();
  // Shows that device B begins without the first one's progress, so the 3 read at the end can only
  // have come from the load.
  ASSERT_EQ(Player().GetLevelStartCount(1), 0);
  Tap("SetupButton");
  if (!Dump()["settings"]["signedIn"].get<bool>()) Tap("Popup_Setup_AOS/LoginButton", 1);
  Tap("Popup_Setup_AOS/LoadButton");
  ASSERT_FALSE(Popup("Popup_LoadQuestion").is_null());
  Tap("Popup_LoadQuestion/CancelButton", 2);
  EXPECT_TRUE(Popup("Popup_LoadQuestion").is_null());
  EXPECT_EQ(Player().Gold(), gold) << "a refused load changes nothing";
  Tap("Popup_Setup_AOS/LoadButton");
  Tap("Popup_LoadQuestion/LoadButton", 2);
  EXPECT_TRUE(HasText(Popup("Popup_TextLog"), "Your progress is loaded."));
  EXPECT_EQ(Player().Gold(), 4321);
  EXPECT_EQ(Player().ItemHammer(), 7);
  EXPECT_EQ(Player().GetLevelStartCount(1), 3);
}

TEST_F(SystemPopupsTest, TheConsentLetsGoOnlyWithEverySwitchOnAndStoresItsRegionsFlag) {
  struct Case {
    int language;
    bool korean;
  };
  // Language 9 is expected to store the Korean flag and language 1 the EU one. Each case has its
  // own profile, so no consent is stored beforehand.
  for (const Case& c : {Case{1, false}, Case{9, true}}) {
    SCOPED_TRACE(c.language);
    Start(c.korean ? "KR" : "EU");
    Boot();
    CloseOffer();
    Do({{"do", "language"}, {"value", c.language}});
    Tap("SetupButton");
    Tap("Popup_Setup_AOS/ConsentButton");
    const char* const rows[3] = {"AgreeTerms", "AgreePrivacy", "AgreeAge"};
    // With 0, 1 and 2 switches on, both ways out are tried, the confirm button and the escape key,
    // and neither may close the popup or store a flag. The round then turns on the next switch, so
    // all three are on after the loop.
    for (int on = 0; on < 3; ++on) {
      Tap("Popup_TermsOfService/ConfirmButton");
      Do({{"do", "key"}, {"key", "escape"}});
      Seconds(1);
      EXPECT_FALSE(Popup("Popup_TermsOfService").is_null()) << on << " of 3 on";
      EXPECT_FALSE(Player().IsTermsOfUse_KR() || Player().IsTermsOfUse_EU());
      Tap(std::string("Popup_TermsOfService/") + rows[on], 0.2);
    }
    Tap("Popup_TermsOfService/ConfirmButton");
    EXPECT_TRUE(Popup("Popup_TermsOfService").is_null());
    // Exactly one flag may be set: the other region's has to stay off.
    EXPECT_EQ(Player().IsTermsOfUse_KR(), c.korean);
    EXPECT_EQ(Player().IsTermsOfUse_EU(), !c.korean);
  }
}

TEST_F(SystemPopupsTest, AJapaneseBoosterExplanationShrinksNoFurtherThanItCanBeRead) {
  struct Case {
    int language;
    int minSize;
  };
  for (const Case& c : {Case{1, 18}, Case{10, 24}}) {
    SCOPED_TRACE(c.language);
    Start("A");
    Do({{"do", "language"}, {"value", c.language}});
    // With no hammer left, tapping the booster opens the buying popup, whose explanation is
    // checked here; with hammers in stock another popup would open.
    Do({{"do", "player_set"}, {"player", {{"ItemHammer", 0}}}});
    Do({{"do", "load"}, {"scene", "GameScene"}, {"stage", 3}});
    Seconds(4);
    Tap("BoosterHammer");
    ASSERT_FALSE(Popup("Popup_ItemBuy").is_null());
    engine::GameObject* info = engine::GameObject::Find("ItemInfo");
    ASSERT_NE(info, nullptr);
    // Checks the lower limit set for shrinking, 18 for language 1 and 24 for language 10, not the
    // size the text is drawn at.
    EXPECT_EQ(info->GetComponent<engine::ui::UIText>()->minSize, c.minSize);
  }
}
