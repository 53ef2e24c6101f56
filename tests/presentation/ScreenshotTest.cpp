// Pictures of the play scene for a person to look at (run with
// --gtest_also_run_disabled_tests; GQ_SHOTS names the folder, else the scratch folder).
#include <cstdlib>

#include "BoardHelpers.h"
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

TEST_F(Screenshots, DISABLED_StagesAtRest) {
  for (int stage : {1, 5, 12, 20, 23, 25, 33, 43, 44, 46, 47, 48}) {
    Load(stage);
    Frames(150);
    Shot("stage" + std::to_string(stage) + "_rest");
  }
}

TEST_F(Screenshots, DISABLED_MidBlast) {
  struct Blast {
    int stage, frames;
    const char* name;
  } blasts[] = {{31, 12, "lines"}, {33, 30, "bigbomb"}, {40, 50, "doublerainbow"}, {9602, 25, "lightning"}, {37, 25, "rainbowline"}};
  for (const auto& b : blasts) {
    Load(b.stage);
    Do({{"do", "until"}, {"state", "WAITUSERINPUT"}});
    Do({{"do", "swap"}, {"x", 3}, {"y", 4}, {"dir", "RIGHT"}});
    Frames(b.frames);
    Shot(std::string("blast_") + b.name);
  }
}

TEST_F(Screenshots, DISABLED_MissionFlight) {
  Load(1);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}});
  auto move = FindPlainThree(Dump()["board"], "RED");
  ASSERT_TRUE(move);
  Do({{"do", "swap"}, {"x", move->x}, {"y", move->y}, {"dir", move->dir}});
  for (int i = 1; i <= 3; ++i) {
    Frames(15);
    Shot("flight_" + std::to_string(i));
  }
}

// Stage 9604 asks for a single red: any red three wins it.
TEST_F(Screenshots, DISABLED_AfterAWin) {
  Load(9604);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}});
  Do({{"do", "swap"}, {"x", 3}, {"y", 4}, {"dir", "RIGHT"}});
  Frames(90);
  Shot("win_ceremony");
  Frames(240);
  Shot("win_after");
}

}  // namespace
