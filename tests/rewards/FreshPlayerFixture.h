// A player state on an empty profile, made again for each case of a table.
#pragma once

#include <filesystem>

#include "tests/foundation/PlayerStateFixture.h"

class FreshPlayerTest : public PlayerStateTest {
 protected:
  foundation::PlayerData& Fresh() {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return Start();
  }
};
