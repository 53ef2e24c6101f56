// The editor's stage list ("EditorStageSelectScene"): a page of stage numbers, those with a stage
// file marked, and the pages around it; picking one opens it in the editor.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace editor {

class EditorStageSelect : public engine::Component {
 public:
  static constexpr int kPerPage = 60;
  void Start() override;
  void LateUpdate() override;
  int page = 0;

 private:
  void Rebuild();
  engine::Handle<engine::GameObject> root_;
  int shownPage_ = -1;
};

}  // namespace editor
