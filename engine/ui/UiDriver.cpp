/*
 * Drives the interface from script commands and reports its state as JSON. Drag and wheel feed
 * pointer input, then run frames so that the controls can react; an object that cannot be found
 * ends in a DriverError. Typing differs: it taps the field to focus it, then hands the text to it
 * directly. Taps and frames may destroy objects, so a pointer needed afterwards goes through a
 * handle.
 */
#include "engine/ui/UiDriver.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine::ui {
namespace {

Json Pair(Vec2 v) { return Json::array({v.x, v.y}); }
// Rounds to three decimals, 0.12345 to 0.123, so tiny float differences rarely show in a dump.
float Round3(float v) { return std::round(v * 1000.f) / 1000.f; }

GameObject& FindOrThrow(const std::string& name) {
  GameObject* obj = GameObject::Find(name);
  if (!obj) throw DriverError("no active object named '" + name + "'");
  return *obj;
}

// Presses at the object's screen point, moves in equal steps with one frame each, and releases at
// the end point. The default of 10 frames makes 12 in all, counting one for the press and one for
// the release.
Json Drag(const Json& cmd) {
  std::string name = Driver::RequireString(cmd, "from");
  GameObject& obj = FindOrThrow(name);
  Vec2 start;
  if (!Input::ScreenPointOf(obj, start)) throw DriverError("'" + name + "' has no place on the screen");
  // A missing dx or dy counts as 0, no movement on that axis.
  auto num = [&](const char* k) {
    return static_cast<float>(Driver::NumberArg(cmd, k, 0, -Driver::kMaxScreenPixels, Driver::kMaxScreenPixels));
  };
  Vec2 d{num("dx"), num("dy")};
  const int frames = Driver::IntArg(cmd, "frames", 10, 1, 100'000);
  Input::PointerDown(start);
  Driver::RunFrames(1);
  for (int i = 1; i <= frames; ++i) {
    // Each point is computed from the start, so rounding does not add up: with dx 100 and 10
    // frames, step 3 lies 30 pixels along and step 10 at the end point.
    Input::PointerMove(start + d * (float(i) / float(frames)));
    Driver::RunFrames(1);
  }
  Vec2 end = start + d;
  Input::PointerUp(end);
  Driver::RunFrames(1);
  return Json{{"from", Pair(start)}, {"to", Pair(end)}};
}

// The mouse wheel turned over a named object (or a screen point): notches up (dy > 0) or down.
Json Wheel(const Json& cmd) {
  Vec2 at;
  if (cmd.contains("name")) {
    std::string name = Driver::RequireString(cmd, "name");
    if (!Input::ScreenPointOf(FindOrThrow(name), at)) throw DriverError("'" + name + "' has no place on the screen");
  } else {
    at = {static_cast<float>(Driver::RequireNumber(cmd, "x", -Driver::kMaxScreenPixels, Driver::kMaxScreenPixels)),
          static_cast<float>(Driver::RequireNumber(cmd, "y", -Driver::kMaxScreenPixels, Driver::kMaxScreenPixels))};
  }
  Vec2 notches{static_cast<float>(Driver::NumberArg(cmd, "dx", 0, -100, 100)),
               static_cast<float>(Driver::NumberArg(cmd, "dy", 0, -100, 100))};
  // Both default to 0, so a command with neither is refused rather than run without effect.
  if (notches.x == 0 && notches.y == 0) throw DriverError("'wheel' needs 'dy' (or 'dx'), -100 to 100 notches");
  Input::PointerScroll(at, notches);
  Driver::RunFrames(Driver::IntArg(cmd, "frames", 1, 1, 100'000));
  return Json{{"at", Pair(at)}};
}

Json Type(const Json& cmd) {
  std::string name = Driver::RequireString(cmd, "name");
  std::string text = Driver::RequireString(cmd, "text");
  GameObject& obj = FindOrThrow(name);
  auto* field = obj.GetComponent<InputField>();
  if (!field) throw DriverError("'" + name + "' is not an input field");
  // The tap can run handlers that destroy the field, so it is looked up again through the handle.
  Handle<InputField> h(field);
  Driver::Tap(name);
  field = h.Get();
  if (!field || !field->isFocused()) throw DriverError("'" + name + "' did not take the focus (not interactable or covered)");
  field->ReceiveText(text);
  const bool submit = Driver::BoolArg(cmd, "submit", true);
  if (submit) field->DeactivateInputField();
  Driver::RunFrames(1);
  // Deactivating the field or running the frame may have removed it too; the reply then holds an
  // empty text.
  field = h.Get();
  return Json{{"text", field ? field->text() : std::string()}};
}

// Describes an object by the first component found in this order, so controls come before plain
// texts and images: a button with a UIImage on the same object is listed as a Button. Null means
// none of these is present, and DumpUi leaves the object out.
Json Entry(GameObject& g) {
  Json e;
  e["name"] = g.name();
  if (auto* b = g.GetComponent<Button>()) {
    e["type"] = "Button";
    e["interactable"] = b->IsInteractable();
    if (auto* label = g.GetComponentInChildren<UIText>()) e["text"] = label->text;
  } else if (auto* t = g.GetComponent<Toggle>()) {
    e["type"] = "Toggle";
    e["interactable"] = t->IsInteractable();
    e["isOn"] = t->isOn();
  } else if (auto* s = g.GetComponent<Slider>()) {
    e["type"] = "Slider";
    e["interactable"] = s->IsInteractable();
    e["value"] = s->value();
    e["min"] = s->minValue();
    e["max"] = s->maxValue();
  } else if (auto* f = g.GetComponent<InputField>()) {
    e["type"] = "InputField";
    e["interactable"] = f->IsInteractable();
    e["text"] = f->text();
    e["focused"] = f->isFocused();
  } else if (auto* sb = g.GetComponent<Scrollbar>()) {
    e["type"] = "Scrollbar";
    e["interactable"] = sb->IsInteractable();
    e["value"] = Round3(sb->value());
  } else if (auto* sr = g.GetComponent<ScrollRect>()) {
    e["type"] = "ScrollRect";
    Vec2 n = sr->normalizedPosition();
    e["normalizedPosition"] = Json::array({Round3(n.x), Round3(n.y)});
  } else if (auto* tx = g.GetComponent<UIText>()) {
    e["type"] = "Text";
    e["text"] = tx->text;
  } else if (auto* im = g.GetComponent<UIImage>()) {
    e["type"] = "Image";
    e["sprite"] = im->sprite;
    if (im->type == ImageType::Filled) e["fillAmount"] = Round3(im->fillAmount());
  } else {
    return nullptr;
  }
  return e;
}

}  // namespace

Json DumpUi() {
  Json out = Json::array();
  Runtime::Get().ForEachObject([&](GameObject& g) {
    if (!g.GetComponentInParent<Canvas>()) return;
    Json e = Entry(g);
    if (!e.is_null()) out.push_back(std::move(e));
  });
  return out;
}

void RegisterUiDriver() {
  auto& d = Driver::Get();
  d.Register("drag", Drag);
  d.Register("type", Type);
  d.Register("wheel", Wheel);
  d.AddDumpSection("ui", [] { return DumpUi(); });
}

}  // namespace engine::ui
