// Whether a text field takes the keys now. The window reads it to send a desktop's backspace as
// the key that deletes a character instead of the phone's back key while a field is edited.
#pragma once

namespace engine {

class TextEntry {
 public:
  static void SetActive(bool active);
  static bool IsActive();
};

}  // namespace engine
