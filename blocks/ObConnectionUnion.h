// The links of one rope chain (one chain number), joined to their neighbours by position.
#pragma once

#include <vector>

#include "blocks/ObConnection.h"

namespace blocks {

class ObConnectionUnion {
 public:
  std::vector<engine::Handle<ObConnection>> connections;
  int Order = 0;
  bool isCircle = true;

  void AddConnection(ObConnection* connection) { connections.emplace_back(connection); }
  void ConnectConnections();
};

}  // namespace blocks
