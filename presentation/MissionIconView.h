// Shows a flying mission icon's picture: the flight names its sprite, and this puts it on the
// icon's renderer when it changes (once per flight, not every frame's work).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace presentation {

class MissionItemRooting;

class MissionIconView : public engine::Component {
 public:
  void LateUpdate() override;
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<MissionIconView>(*this); }
  void Relink(const engine::CloneMap& map) override;

 private:
  std::string shown_;
  // The flight's count of picture settings when last compared.
  static constexpr unsigned long long kNoneSeen = ~0ull;
  unsigned long long seenSettings_ = kNoneSeen;
  // Looked up again only once gone: the icon asks every frame.
  engine::Handle<MissionItemRooting> flight_;
  engine::Handle<engine::SpriteRenderer> renderer_;
};

}  // namespace presentation
