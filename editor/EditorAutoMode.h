// The editor's auto switches: the auto toggle (the idle board plays its hinted move by itself)
// and the full-auto button (each play is recorded and written to the stage's statistics file).
// It restores both when the editor scene starts again, so a full-auto run survives the reloads,
// and writes the records of a stage before another stage's plays begin.
#pragma once

#include <functional>

namespace editor {

class EditorAutoMode {
 public:
  // Stops the routines of the test-play cycle (turning auto off ends the cycle, not the play).
  std::function<void()> stopCycle;

  // The auto toggle changed: on plays the hint from the idle board at once; off writes and
  // empties the records, which stay when the file cannot be written.
  void AutoModeCheck(bool on);
  // Flips full auto; the engine log says "true" or "false".
  void AutoFullSet();
  // The editor scene started on `stage`: the switches as they were, the records of another
  // stage written first.
  void StartUp(int stage);

  bool ToggleOn() const { return toggle_; }

 private:
  bool toggle_ = false;
};

}  // namespace editor
