// Shows a flying mission icon's picture: the flight hands it the sprite of each flight it
// starts, and this puts it on the icon's renderer when it differs from the one shown. It does
// nothing per frame.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace presentation {

class MissionIconView : public engine::Component {
 public:
  void Show(const std::string& sprite);
  bool WantsUpdate() const override { return false; }
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<MissionIconView>(*this); }
  void Relink(const engine::CloneMap& map) override;

 private:
  std::string shown_;
  engine::Handle<engine::SpriteRenderer> renderer_;
};

}  // namespace presentation
