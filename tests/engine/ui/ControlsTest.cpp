/*
 * Drives buttons, toggles, sliders and input fields with simulated pointer and key input, and
 * checks both their state and what their listeners were told. Each test builds its controls under
 * the fixture's canvas, works out screen points from their rectangles, and taps or drags there.
 * Input takes effect as frames are stepped, so a press and a release made by hand each need a step
 * of their own. Counters and event lists usually run on through a test, so later expectations
 * include what earlier taps added.
 */
#include "UiTestUtil.h"
#include "engine/core/Camera.h"
#include "engine/core/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIText.h"

namespace uitest {
namespace {

// Stands for a game object behind the interface: its count rises when a press gets through to the
// world, and stays put when a control takes it.
struct WorldTouch : Component {
  int downs = 0;
  void OnMouseDown() override { ++downs; }
};

class ControlsTest : public UiTest {
 protected:
  // The button goes on the same object as its image, so the image's rectangle is the area to
  // press. Without a parent it lands on the fixture's canvas. Buttons made at the same position
  // overlap completely, which the stacking test relies on.
  Button& MakeButton(const std::string& name, Vec2 pos, GameObject* parent = nullptr) {
    auto& img = ImageBox(name, parent ? parent : canvasObj, {0.5f, 0.5f}, {300, 120}, pos);
    return *img.gameObject().AddComponent<Button>();
  }
};

TEST_F(ControlsTest, ButtonClickRunsHandlerOnceAndOnlyWhenInteractable) {
  Button& b = MakeButton("Play", {0, 0});
  // A label on the button takes no press of its own and passes it up.
  auto* label = Box("Label", &b.gameObject(), {0.5f, 0.5f}, {300, 120}).gameObject().AddComponent<UIText>();
  label->text = "Play";
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  Vec2 c = Centre(*b.gameObject().GetComponent<RectTransform>());
  // The label is as large as the button and lies over it, so this tap meets the label first and
  // the click has to come from the press passed up.
  Tap(c);
  EXPECT_EQ(clicks, 1);
  // Released outside: no click.
  Input::PointerDown(c);
  Step();
  // The press began on the button and was stepped, but the release is near the screen corner, so
  // the count stays at 1.
  Input::PointerUp({10, 10});
  Step();
  EXPECT_EQ(clicks, 1);
  b.SetInteractable(false);
  Tap(c);
  EXPECT_EQ(clicks, 1);
  b.SetInteractable(true);
  // The button's own flag is on again here, so it is the group alone that blocks the tap.
  b.gameObject().AddComponent<CanvasGroup>()->interactable = false;
  Tap(c);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, PressOnAControlDoesNotReachTheWorldBehindIt) {
  GameObject* cam = GameObject::Create("Main Camera");
  auto* camera = cam->AddComponent<Camera>();
  camera->isMain = true;
  GameObject* world = GameObject::Create("Tile");
  world->AddComponent<BoxCollider2D>()->size = {100, 100};  // covers the whole screen
  auto* touch = world->AddComponent<WorldTouch>();
  Button& b = MakeButton("Pause", {0, 0});
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  Vec2 c = Centre(*b.gameObject().GetComponent<RectTransform>());
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(c));
  Tap(c);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(touch->downs, 0);
  // Beside the button the world takes the press.
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject({20, 20}));
  Tap({20, 20});
  EXPECT_EQ(touch->downs, 1);
  // A non-interactable button still covers the world, as does a faded backdrop.
  b.SetInteractable(false);
  // The count of 1 is from the tap beside the button. A disabled button that let presses through
  // would make it 2.
  Tap(c);
  EXPECT_EQ(touch->downs, 1);
}

// Three buttons lie on the same spot and the top one is taken away step by step. The tuple shows
// which one got each tap, and that the others got nothing: (0,0,1), then (0,1,1), then (1,1,1).
TEST_F(ControlsTest, TopmostCanvasAndLastSiblingTakeThePress) {
  Button& under = MakeButton("Under", {0, 0});
  Button& over = MakeButton("Over", {0, 0});
  GameObject* popupLayer = GameObject::Create("Popups");
  // The popup sits on a canvas of its own, and order 10 puts that canvas above the one holding the
  // other two buttons.
  popupLayer->AddComponent<Canvas>()->sortingOrder = 10;
  Button& popup = MakeButton("PopupOk", {0, 0}, popupLayer);
  int u = 0, o = 0, p = 0;
  under.onClick.AddListener([&] { ++u; });
  over.onClick.AddListener([&] { ++o; });
  popup.onClick.AddListener([&] { ++p; });
  Vec2 c = Centre(*popup.gameObject().GetComponent<RectTransform>());
  Tap(c);
  EXPECT_EQ(std::make_tuple(u, o, p), std::make_tuple(0, 0, 1));
  popupLayer->SetActive(false);
  Tap(c);
  EXPECT_EQ(std::make_tuple(u, o, p), std::make_tuple(0, 1, 1));
  // Moving Over to the front of the sibling list makes Under the last sibling, and so the one on
  // top.
  over.gameObject().transform().SetAsFirstSibling();
  Tap(c);
  EXPECT_EQ(std::make_tuple(u, o, p), std::make_tuple(1, 1, 1));
  // The driver's tap on a control's name presses its centre.
  Vec2 at;
  ASSERT_TRUE(Input::ScreenPointOf(under.gameObject(), at));
  EXPECT_EQ(at, Centre(*under.gameObject().GetComponent<RectTransform>()));
}

TEST_F(ControlsTest, ToggleGroupSwitchesOthersOffAndReportsEveryChange) {
  GameObject* groupObj = GameObject::Create("Languages", canvasObj);
  EnsureRect(*groupObj);
  auto* group = groupObj->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> events;
  for (int i = 0; i < 3; ++i) {
    // The centres are at -250, 0 and 250 and each box is 200 wide, which leaves gaps of 50, so a
    // tap on one cannot hit another.
    auto& img = ImageBox("Lang" + std::to_string(i), groupObj, {0.5f, 0.5f}, {200, 100}, {float(i) * 250 - 250, 0});
    auto* check = ImageBox("Check", &img.gameObject(), {0.5f, 0.5f}, {50, 50}).gameObject().GetComponent<UIImage>();
    auto* t = img.gameObject().AddComponent<Toggle>();
    t->graphic = check;
    t->SetGroup(group);
    // The index is captured by value, since the loop variable is gone when the listener runs.
    // Events read as "0+" for on and "0-" for off.
    t->onValueChanged.AddListener([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  Toggle* passed = nullptr;
  group->onToggleChanged.AddListener([&](Toggle& t, bool on) {
    // The group also reports the toggle that goes off, so just the on reports are kept; otherwise
    // the result would depend on which report came last.
    if (on) passed = &t;
  });
  toggles[0]->SetIsOn(true);  // from code: notifies too
  EXPECT_EQ(events, (std::vector<std::string>{"0+"}));
  EXPECT_EQ(passed, toggles[0]);
  events.clear();
  Tap(Centre(*toggles[2]->gameObject().GetComponent<RectTransform>()));
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());
  // The order matters: the toggle switched off reports before the one that was tapped.
  EXPECT_EQ(events, (std::vector<std::string>{"0-", "2+"}));
  EXPECT_EQ(passed, toggles[2]);
  EXPECT_FLOAT_EQ(toggles[0]->graphic.Get()->shownAlpha(), 0.f);
  EXPECT_FLOAT_EQ(toggles[2]->graphic.Get()->shownAlpha(), 1.f);
  // Tapping the one that is on leaves it on when the group needs one.
  events.clear();
  Tap(Centre(*toggles[2]->gameObject().GetComponent<RectTransform>()));
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_TRUE(events.empty());
  // With switching off allowed, the same tap that did nothing above now leaves the group with no
  // toggle on.
  group->allowSwitchOff = true;
  Tap(Centre(*toggles[2]->gameObject().GetComponent<RectTransform>()));
  EXPECT_FALSE(group->AnyTogglesOn());
  // Without notify nothing is told, but the group still keeps one on.
  events.clear();
  // The group is empty at this point. Toggle 1 goes on, then toggle 0 goes on and must push toggle
  // 1 off silently.
  toggles[1]->SetIsOnWithoutNotify(true);
  toggles[0]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(toggles[1]->isOn());
}

TEST_F(ControlsTest, SliderFollowsPressAndDragAndSnapsToWholeNumbers) {
  auto& track = ImageBox("Volume", canvasObj, {0.5f, 0.5f}, {1000, 60});
  auto* slider = track.gameObject().AddComponent<Slider>();
  RectTransform& fill = Box("Fill", &track.gameObject(), {0, 0}, {0, 0});
  fill.Stretch();
  // The slider shows its value by moving this rectangle's right anchor: value 2 of 4 puts
  // anchorMax.x at 0.5.
  slider->fillRect = &fill;
  slider->SetMaxValue(4);
  slider->SetWholeNumbers(true);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  Rect r = track.rectTransform().ScreenRect();
  Vec2 left{r.x + 10, r.y + 30};
  // The drag ends 10 px plus 52 % along the track, a little above 0.52 * 4 = 2.08, which snaps to
  // 2. Without whole numbers the value would keep its fraction.
  Drag(left, {r.width * 0.52f, 0}, 4);
  EXPECT_FLOAT_EQ(slider->value(), 2);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.5f);
  EXPECT_FALSE(seen.empty());
  EXPECT_FLOAT_EQ(seen.back(), 2);
  slider->SetValue(9);  // clamps
  EXPECT_FLOAT_EQ(slider->value(), 4);
}

TEST_F(ControlsTest, InputFieldTypesFromKeysAndParsesIntegersWithZeroOnBadInput) {
  auto& box = ImageBox("MoveCount", canvasObj, {0.5f, 0.5f}, {400, 100});
  auto* field = box.gameObject().AddComponent<InputField>();
  auto* label = Box("Text", &box.gameObject(), {0.5f, 0.5f}, {400, 100}).gameObject().AddComponent<UIText>();
  field->textComponent = label;
  field->contentType = ContentType::IntegerNumber;
  field->characterLimit = 4;
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  Tap(Centre(box.rectTransform()));
  ASSERT_TRUE(field->isFocused());
  // The integer content type drops the 'x', so these four keys leave "-12".
  for (int k : {'-', '1', 'x', '2'}) {
    Input::TapKey(k);
    Step(2);
  }
  EXPECT_EQ(field->text(), "-12");
  EXPECT_EQ(label->text, "-12");
  Input::TapKey(Key::Return);
  Step(2);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "-12");
  EXPECT_EQ(field->ParseInt(), -12);
  // A press elsewhere ends an edit as Return does.
  Tap(Centre(box.rectTransform()));
  // The text of the first edit is still there, so "-12" has room for one more character and takes
  // the first 9.
  field->ReceiveText("99999");
  EXPECT_EQ(field->text(), "-129");  // cut to four characters
  Tap({5, 5});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "-129");

  struct Case { const char* text; int value; };
  // Surrounding spaces and a plus sign are accepted, but trailing letters spoil the whole number:
  // "12a" gives 0, not 12. A value too large for an int also gives 0, while the smallest int still
  // parses. That one is written as -2147483647 - 1 because 2147483648 does not fit an int before
  // the minus is applied.
  for (Case c : {Case{"42", 42}, Case{" 7 ", 7}, Case{"+3", 3}, Case{"", 0}, Case{"abc", 0}, Case{"12a", 0},
                 Case{"-", 0}, Case{"99999999999", 0}, Case{"-2147483648", -2147483647 - 1}})
    EXPECT_EQ(InputField::ParseInt(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace uitest
