// Pictures of the play scene for a person to look at (run with
// --gtest_also_run_disabled_tests; GQ_SHOTS names the folder, else the scratch folder).
#include <cstdlib>

#include "PresentationFixture.h"

namespace {

class Screenshots : public PresentationTest {
 protected:
  std::string Shot(const std::string& name) {
    const char* dir = std::getenv("GQ_SHOTS");
    const std::string file = (dir ? std::string(dir) : dir_) + "/" + name + ".png";
    Do({{"do", "screenshot"}, {"file", file}});
    return file;
  }
};

TEST_F(Screenshots, DISABLED_StagesAtRestMidBlastAndWon) {
  for (int stage : {1, 5, 12, 20, 25, 33}) {
    Load(stage);
    Frames(150);
    Shot("stage" + std::to_string(stage) + "_rest");
  }
}

}  // namespace
