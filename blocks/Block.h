// The root of the block family. It adds nothing: it lets code that only needs "some block"
// (pointer colliders, editor lists) name the family without the whole base class.
#pragma once

#include "engine/core/Component.h"

namespace blocks {

class Block : public engine::Component {};

}  // namespace blocks
