/*
 * Keeps a stage button's number and the text of its field in step, writing the parsed value back
 * so that unusable input shows as 0.
 */
#include "editor/EditorStageSort.h"

#include <charconv>

namespace editor {

void EditorStageSort::SetSortingNumber(int number) {
  sortingNumber = number;
  if (auto* field = inputField.Get()) field->SetTextWithoutNotify(std::to_string(number));
}

void EditorStageSort::ChangedSortingNumber() {
  auto* field = inputField.Get();
  SetSortingNumber(field ? Parse(field->text()) : 0);
}

int EditorStageSort::Parse(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // "12a" stops before the end and a number too large for int sets ec, so both give 0.
  return ec == std::errc() && ptr == end ? value : 0;
}

}  // namespace editor
