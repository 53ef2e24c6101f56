// The page editor's mark on a stage button: the button's stage order number on its page, shown
// and typed in the number field on the button.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"

namespace editor {

class EditorStageSort : public engine::Component {
 public:
  engine::Handle<engine::ui::InputField> inputField;

  int SortingNumber() const { return sortingNumber; }
  // Sets the number and shows it in the field.
  void SetSortingNumber(int number);
  void ChangedSortingNumber(int number) { SetSortingNumber(number); }
  // Takes what was typed in the field; 0 when it is no number.
  void ChangedSortingNumber();
  // The number a typed text stands for: 0 when it is no whole number.
  static int Parse(const std::string& text);
  bool WantsUpdate() const override { return false; }

 private:
  int sortingNumber = 0;
};

}  // namespace editor
