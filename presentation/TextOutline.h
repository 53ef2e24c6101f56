// A dark outline around a world text label (the time bomb's turns), drawn as eight copies of the
// text a few screen pixels off in each direction, just behind the label. The copies follow the
// label's text, size and fading every frame; Dead removes them and leaves the bare label.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class TextMesh;
}

namespace presentation {

class TextOutline : public engine::Component {
 public:
  float pixelSize = 0.2f;
  engine::Color outlineColor = engine::Color::Black();
  bool resolutionDependant = false;
  int doubleResolution = 1024;
  int correctionValue = 0;
  bool isDead = false;

  // The direction of copy i (i modulo 8), clockwise from straight up.
  static engine::Vec3 GetOffset(int i);
  void Dead();
  int copyCount() const;

  void Start() override;
  void LateUpdate() override;

 private:
  // Everything the copies are written from, floats by their bits. A label at rest (most of them,
  // most frames) would write the same values again, so the copies are written only when one of
  // these moved; their places depend on every level above them, so each level's own place, turn
  // and scale count.
  static constexpr size_t kLevels = 8;
  struct Written {
    std::array<uint32_t, 17 + 7 * kLevels> bits{};
    std::array<const void*, 1 + kLevels> objects{};
    bool operator==(const Written&) const = default;
  };
  // False when the chain is deeper than the key holds (then the copies are always written).
  bool Describe(Written& w, const engine::Camera& cam) const;
  Written written_{};
  std::string writtenText_;
  bool haveWritten_ = false;

  engine::TextMesh* label_ = nullptr;
  engine::Handle<engine::Camera> camera_;
  std::array<engine::Handle<engine::GameObject>, 8> copies_{};
};

}  // namespace presentation
