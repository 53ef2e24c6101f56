// What every shown gravity arrow must be, for the tests that watch a trail run: faint, drawn
// over the cell floors and under the pieces' layer (and so under a tutorial's dimming), and kept
// inside the board's mask. Returns how many arrows it looked at.
#pragma once

#include <gtest/gtest.h>

#include "blocks/EDepth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BoardView.h"
#include "presentation/FadeOut.h"

inline int CheckGravityArrows() {
  int seen = 0;
  for (auto* fade : engine::Runtime::Get().FindObjectsOfType<presentation::FadeOut>()) {
    if (!fade->gameObject().activeInHierarchy()) continue;
    auto* r = fade->GetComponent<engine::SpriteRenderer>();
    if (!r || r->sprite().rfind("ui.gravity", 0) != 0) continue;
    ++seen;
    EXPECT_LT(r->sortingOrder, static_cast<int>(blocks::EDepth::NORMAL));
    EXPECT_GT(r->sortingOrder, presentation::BoardView::kBorderOrder);
    EXPECT_LE(r->color.a, 0.5f);
    EXPECT_NE(r->maskInteraction, engine::SpriteMaskInteraction::None) << "kept inside the board";
  }
  return seen;
}
