// Shows a term on the label of its object in the current language, with optional {0}-style
// arguments, and follows every language switch (also one made while it was hidden).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class LocalizedText : public Component {
 public:
  const std::string& term() const { return term_; }
  void SetTerm(const std::string& term);
  void SetTerm(const std::string& term, std::vector<std::string> args);
  void SetArgs(std::vector<std::string> args);
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  std::string term_;
  std::vector<std::string> args_;
  int listener_ = 0;
};

}  // namespace engine::ui
