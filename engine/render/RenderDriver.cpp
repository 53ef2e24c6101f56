/*
 * Hooks the renderer into the scripted driver: a screenshot renders the frame anew in software,
 * while the dump reuses the last counts if they belong to the current frame number and otherwise
 * runs a render without a renderer behind it.
 */
#include "engine/render/RenderDriver.h"

#include "engine/core/Device.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "engine/render/Graphics.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {

void RegisterRenderDriver() {
  Driver& d = Driver::Get();
  d.Register("screenshot", [](const Json& cmd) -> Json {
    std::string file = Driver::RequireString(cmd, "file");
    // Static, so one renderer is made at the first screenshot and serves the later ones.
    static SoftwareRenderer soft;
    Graphics::Get().RenderFrame(&soft);
    std::string error;
    if (!soft.WritePng(file, &error)) throw DriverError("cannot write " + file + ": " + error);
    return {{"file", file}, {"width", soft.image().width()}, {"height", soft.image().height()}};
  });
  d.AddDumpSection("render", []() -> Json {
    Graphics& g = Graphics::Get();
    // Headless runs draw nothing each frame; count what this frame would draw.
    if (g.lastFrameNumber() != Runtime::Get().frameCount() || g.lastFrameNumber() == 0) g.RenderFrame(nullptr);
    const FrameCounts& n = g.lastCounts();
    return {{"sprites", n.sprites}, {"texts", n.texts}, {"lines", n.lines}, {"particles", n.particles}};
  });
}

}  // namespace engine
