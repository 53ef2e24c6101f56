// Linked into every test program that runs the game: a popup that refuses a call it is sent fails
// the running test at the place where the call was sent, instead of leaving a log line nobody
// reads. A test that sends a refused call on purpose swaps the handler for the time it needs.
#include <gtest/gtest.h>

#include "scenes/PopupCalls.h"

namespace {

const bool installed = [] {
  scenes::PopupCalls::SetRefusalHandler([](const std::string& line) { ADD_FAILURE() << "refused popup call: " << line; });
  return true;
}();

}  // namespace
