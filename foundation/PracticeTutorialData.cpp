#include "foundation/PracticeTutorialData.h"

namespace foundation {
namespace {

// A cell of the board as x·100 + y, on the largest board (27 by 27 cells).
bool IsCell(int code) { return code >= 0 && code / 100 < 27 && code % 100 < 27; }

}  // namespace

std::vector<std::string> PracticeTutorialData::Problems() const {
  std::vector<std::string> out;
  auto bad = [&](const std::string& field, int value, const char* what) {
    out.push_back(field + " " + std::to_string(value) + " " + what);
  };
  if (condition < 0 || condition > 2) bad("condition", condition, "is none of 0 (none), 1 (swap), 2 (touch)");
  if (explanation.empty()) out.push_back("explanation is empty");
  for (size_t i = 0; i < highlightPosition.size(); ++i)
    if (!IsCell(highlightPosition[i]))
      bad("highlightPosition[" + std::to_string(i) + "]", highlightPosition[i], "is no cell");
  // A swap step must name the swap; other steps hold 8 (none) or any direction.
  if (swapDirection < 0 || swapDirection > 8 || (condition == 1 && swapDirection > 3))
    bad("swapDirection", swapDirection, condition == 1 ? "is no swap direction (0 to 3)" : "is no direction (0 to 8)");
  if (!IsCell(swapPosition)) bad("swapPosition", swapPosition, "is no cell");
  if (charPosition < 0) bad("charPosition", charPosition, "is below 0");
  if (isShowCharacter && charAnimTrigger.empty()) out.push_back("charAnimTrigger is empty for a shown character");
  return out;
}

}  // namespace foundation
