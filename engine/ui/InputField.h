// A text the player types: a tap focuses it, keys from the engine's input (or text handed in
// by the driver) edit it while focused, and Return or a press elsewhere ends the edit and tells
// onEndEdit. Integer fields accept digits and a leading minus only; ParseInt reads them and
// answers 0 for anything that is not a number, as the editor's panels expect.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class UIText;
class UIGraphic;

enum class ContentType { Standard, IntegerNumber };

class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
 public:
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  Handle<UIText> textComponent;   // shows the text
  Handle<UIGraphic> placeholder;  // shown while the text is empty
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: no limit, counted in characters

  const std::string& text() const { return text_; }
  // Sets the text (filtered and cut to the limit); notifies onValueChanged when it changes.
  void SetText(const std::string& t);
  void SetTextWithoutNotify(const std::string& t);
  int ParseInt() const { return ParseInt(text_); }
  static int ParseInt(const std::string& s);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Text typed while focused (a keyboard's commit); ignored when not focused.
  void ReceiveText(const std::string& typed);

  void OnPointerClick(PointerEventData& e) override;
  void OnDeselect() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return true; }
  const char* TypeName() const override { return "InputField"; }

 private:
  std::string Filter(const std::string& t) const;
  void Apply(const std::string& t, bool notify);
  void Refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine::ui
