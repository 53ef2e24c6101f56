/*
 * Switches the shared auto-play flags and starts or ends what hangs on them. Switching off clears
 * the flag first, then stops the cycle, then writes any records; StartUp replays the switches
 * through the same AutoModeCheck, so both ways have the same effects.
 */
#include "editor/EditorAutoMode.h"

#include <string>

#include "board/LogicManager.h"
#include "board/WaitUserInputLogic.h"
#include "editor/EditorAutoLog.h"
#include "editor/EditorAutoModeControll.h"
#include "engine/core/Log.h"

namespace editor {

void EditorAutoMode::AutoModeCheck(bool on) {
  toggle_ = on;
  if (on) {
    EditorAutoModeControll::_isAutoMode = true;
    // A fresh idle state plays the hint as it enters, without waiting for the designer.
    auto* logic = board::LogicManager::GetInstance();
    const char* state = logic ? logic->GetStateName() : nullptr;
    if (state && std::string(state) == "WAITUSERINPUT") board::LogicManager::Request(new board::LogicStates::WaitUserInputLogic());
    return;
  }
  EditorAutoModeControll::_isAutoMode = false;
  if (stopCycle) stopCycle();
  if (!EditorAutoModeControll::_isChallengeInfo.empty()) EditorAutoLog::TestJson();
}

void EditorAutoMode::AutoFullSet() {
  EditorAutoModeControll::_isAutoFull = !EditorAutoModeControll::_isAutoFull;
  engine::Log::Info(EditorAutoModeControll::_isAutoFull ? "true" : "false");
}

void EditorAutoMode::StartUp(int stage) {
  if (EditorAutoModeControll::_isAutoFull) EditorAutoModeControll::_isAutoMode = true;
  if (!EditorAutoModeControll::_isAutoMode) {
    AutoModeCheck(false);
    return;
  }
  AutoModeCheck(true);
  if (EditorAutoModeControll::_isAutoFull && EditorAutoModeControll::_isStartStage != stage) {
    // Going off and on again writes the old records: begun on stage 5 and started now on 6, they
    // go to "TestStage 5.json". With no records nothing is written.
    AutoModeCheck(false);
    AutoModeCheck(true);
  }
}

}  // namespace editor
