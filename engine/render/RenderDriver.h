// The renderer's part of the scripted driver: the verb "screenshot" ({"do":"screenshot",
// "file":PATH} draws the current frame with the software renderer and writes it as PNG) and the
// dump section "render" with the counts of what the last frame drew. The app calls
// RegisterRenderDriver() once at start.
#pragma once

namespace engine {

void RegisterRenderDriver();

}  // namespace engine
