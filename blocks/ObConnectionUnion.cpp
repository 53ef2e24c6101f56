/*
 * Joins links purely by position, comparing each link's two adjoining cells with the place of
 * every link in the list.
 */
#include "blocks/ObConnectionUnion.h"

namespace blocks {

void ObConnectionUnion::ConnectConnections() {
  for (auto& h : connections) {
    ObConnection* link = h.Get();
    if (!link) continue;
    const board::CellPos at = link->connectionOnMatrix.matrix;
    EDirection pre = EDirection::NONE, next = EDirection::NONE;
    board::CellPos prePos = at, nextPos = at;
    if (ObConnection::SidesOf(link->connectionOnMatrix.direction, pre, next)) {
      prePos = at + board::OffsetOf(pre);
      nextPos = at + board::OffsetOf(next);
    }
    for (auto& other : connections) {
      ObConnection* o = other.Get();
      if (!o) continue;
      if (o->connectionOnMatrix.matrix == prePos) link->SetPreConnection(o);
      if (o->connectionOnMatrix.matrix == nextPos) link->SetNextConnection(o);
    }
    // One link lacking a neighbour on either side opens the whole chain; the flag is never set
    // back to true here.
    if (!link->PreConnection() || !link->NextConnection()) isCircle = false;
  }
}

}  // namespace blocks
