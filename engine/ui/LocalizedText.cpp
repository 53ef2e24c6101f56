/*
 * Setters store the term or arguments and then rewrite the label through Refresh. While enabled, a
 * listener does the same on each language change. An empty term leaves the label's text alone.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Localize.h"
#include "engine/ui/UIText.h"

namespace engine::ui {

void LocalizedText::SetTerm(const std::string& term) {
  term_ = term;
  Refresh();
}

void LocalizedText::SetTerm(const std::string& term, std::vector<std::string> args) {
  term_ = term;
  args_ = std::move(args);
  Refresh();
}

void LocalizedText::SetArgs(std::vector<std::string> args) {
  args_ = std::move(args);
  Refresh();
}

void LocalizedText::Refresh() {
  if (term_.empty()) return;
  auto* label = gameObject().GetComponent<UIText>();
  if (!label) return;
  label->text = FormatTextList(Localize::Get(term_), args_);
}

void LocalizedText::OnEnable() {
  // The listener looks the component up through a handle, so a call after its destruction does
  // nothing.
  Handle<LocalizedText> self(this);
  listener_ = Localize::onLanguageChanged().AddListener([self](const std::string&) {
    if (LocalizedText* t = self.Get()) t->Refresh();
  });
  // Picks up a switch made while no listener was registered.
  Refresh();
}

void LocalizedText::OnDisable() {
  if (listener_) Localize::onLanguageChanged().RemoveListener(listener_);
  listener_ = 0;
}

}  // namespace engine::ui
