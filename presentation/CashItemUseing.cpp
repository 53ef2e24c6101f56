/*
 * Turns two named messages into true and false on the plugged-in callback; other names are
 * reported as not handled, and with no callback both do nothing.
 */
#include "presentation/CashItemUseing.h"

namespace presentation {

void CashItemUseing::StartItemAnimation() {
  if (setItemAnimation) setItemAnimation(true);
}

void CashItemUseing::EndItemAnimation() {
  if (setItemAnimation) setItemAnimation(false);
}

bool CashItemUseing::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  (void)arg;
  if (name == "StartItemAnimation") StartItemAnimation();
  else if (name == "EndItemAnimation") EndItemAnimation();
  else return false;
  return true;
}

}  // namespace presentation
