// A person's taps through the scripted driver: a button and a toggle group change (the list drag is in LocalizationTest)
// what the dump shows.
#include "engine/driver/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiDriver.h"
#include "tests/engine/ui/UiTestUtil.h"

namespace uitest {
namespace {

class DriverTapTest : public UiTest {
 protected:
  // Each call takes a fresh dump, so what it returns shows the controls as they are after the
  // latest tap. The first entry with the name wins. An unknown name gives an empty Json, which
  // fails the caller's comparison.
  Json Find(const std::string& name) {
    Json dump = Driver::Get().ExecuteJson({{"do", "dump"}});
    for (auto& e : dump["ui"])
      if (e["name"] == name) return e;
    return Json();
  }
};

TEST_F(DriverTapTest, TapsOnAButtonAndAToggleGroupShowInTheDump) {
  RegisterUiDriver();
  auto& d = Driver::Get();
  // Offsets count from the canvas centre at (540, 960): the button covers y 200 to 320 and the
  // label 410 to 510, so a tap on the button's middle cannot hit the label.
  auto& buttonImg = ImageBox("PlusButton", canvasObj, {0.5f, 0.5f}, {300, 120}, {0, -700});
  auto* button = buttonImg.gameObject().AddComponent<Button>();
  auto& label = Box("CountLabel", canvasObj, {0.5f, 0.5f}, {300, 100}, {0, -500});
  auto* text = label.gameObject().AddComponent<UIText>();
  text->text = "0";
  int count = 0;
  button->onClick.AddListener([&] { text->text = std::to_string(++count); });

  auto* group = canvasObj->AddComponent<ToggleGroup>();
  Toggle* toggles[2];
  for (int i = 0; i < 2; ++i) {
    auto& img = ImageBox(i == 0 ? "MusicOn" : "MusicOff", canvasObj, {0.5f, 0.5f}, {200, 100}, {-150.f + 300 * i, 0});
    toggles[i] = img.gameObject().AddComponent<Toggle>();
    toggles[i]->SetGroup(group);
  }
  // MusicOn starts on, so that the later tap on MusicOff has something to switch off through the
  // group.
  toggles[0]->SetIsOn(true);
  Step();

  ASSERT_TRUE(d.ExecuteJson({{"do", "tap"}, {"name", "PlusButton"}})["ok"].get<bool>());
  ASSERT_TRUE(d.ExecuteJson({{"do", "tap"}, {"name", "PlusButton"}})["ok"].get<bool>());
  EXPECT_EQ(Find("CountLabel")["text"], "2");

  EXPECT_EQ(Find("MusicOn")["isOn"], true);
  ASSERT_TRUE(d.ExecuteJson({{"do", "tap"}, {"name", "MusicOff"}})["ok"].get<bool>());
  EXPECT_EQ(Find("MusicOn")["isOn"], false);
  EXPECT_EQ(Find("MusicOff")["isOn"], true);

  button->SetInteractable(false);
  // The tap still reports ok here, because ok tells that the tap was made, not that a control
  // reacted. The unchanged count is what proves the button ignored it.
  ASSERT_TRUE(d.ExecuteJson({{"do", "tap"}, {"name", "PlusButton"}})["ok"].get<bool>());
  EXPECT_EQ(Find("CountLabel")["text"], "2") << "a switched-off button ignores taps";
  EXPECT_EQ(Find("PlusButton")["interactable"], false);
}

}  // namespace
}  // namespace uitest
