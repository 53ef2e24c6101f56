/*
 * Keeps the edited text and its focus. Typed keys, handed-in text and SetText all pass through
 * Apply, which filters, stores, refreshes the visible parts and then notifies. Focus is tied to
 * the EventSystem selection, so losing the selection ends the edit through OnDeselect.
 */
#include "engine/ui/InputField.h"

#include <charconv>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/TextEntry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UIText.h"

namespace engine::ui {

int InputField::ParseInt(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  size_t e = s.find_last_not_of(" \t");
  if (b == std::string::npos) return 0;
  const char* first = s.data() + b;
  const char* last = s.data() + e + 1;
  // from_chars does not accept a leading plus, so it is skipped here.
  if (first < last && *first == '+') ++first;
  long long v = 0;
  auto [p, ec] = std::from_chars(first, last, v);
  // The whole trimmed text must be a number in int range: " 12 " gives 12, while "12a" and
  // "3000000000" give 0.
  if (ec != std::errc() || p != last || v < INT_MIN || v > INT_MAX) return 0;
  return static_cast<int>(v);
}

std::string InputField::Filter(const std::string& t) const {
  std::u32string in = TextMetrics::Decode(t), out;
  for (char32_t c : in) {
    if (c == U'\n' || c == U'\r') continue;
    if (contentType == ContentType::IntegerNumber) {
      bool digit = c >= U'0' && c <= U'9';
      // A minus counts only before anything has been kept, so "1-2" becomes "12".
      bool minus = c == U'-' && out.empty();
      if (!digit && !minus) continue;
    }
    // Tested after the filters, so dropped characters do not use up the limit.
    if (characterLimit > 0 && int(out.size()) >= characterLimit) break;
    out.push_back(c);
  }
  return TextMetrics::Encode(out);
}

void InputField::Apply(const std::string& t, bool notify) {
  std::string f = Filter(t);
  if (f == text_) {
    // The display is refreshed even when the text is unchanged, but listeners are not told.
    Refresh();
    return;
  }
  text_ = f;
  Refresh();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& t) { Apply(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Apply(t, false); }

void InputField::Refresh() {
  if (UIText* tx = textComponent.Get()) tx->text = text_;
  if (UIGraphic* ph = placeholder.Get()) ph->gameObject().SetActive(text_.empty() && !focused_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (!focused_) {
    focused_ = true;
    TextEntry::SetActive(true);
    EventSystem::SetSelected(&gameObject());
    Refresh();
  }
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared first because SetSelected below calls back here through OnDeselect; the second call
  // then returns at once and onEndEdit fires a single time.
  focused_ = false;
  TextEntry::SetActive(false);
  if (EventSystem::selected() == &gameObject()) EventSystem::SetSelected(nullptr);
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::ReceiveText(const std::string& typed) {
  if (!focused_) return;
  SetText(text_ + typed);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Update() {
  if (!focused_) return;
  if (Input::GetKeyDown(Key::Return)) {
    DeactivateInputField();
    return;
  }
  if (Input::GetKeyDown(Key::Backspace) && !text_.empty()) {
    // Decoded so that Backspace removes a whole character and not one byte of it.
    std::u32string t = TextMetrics::Decode(text_);
    t.pop_back();
    SetText(TextMetrics::Encode(t));
  }
  std::string typed;
  for (int k = 32; k < 127; ++k)
    if (Input::GetKeyDown(k)) typed += char(k);
  if (!typed.empty()) ReceiveText(typed);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Refresh();
}

void InputField::OnDisable() {
  // A focused field that is switched off ends its edit, so onEndEdit fires here too.
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace engine::ui
