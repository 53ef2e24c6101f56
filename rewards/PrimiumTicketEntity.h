// One row of the ticket popup: the level number, the free reward on the left and the premium
// reward on the right, each with its picture(s) and amount, its claim button (shown only on the
// next row of its track, while that row can be claimed), its claimed mark, the premium lock while
// the pass is not bought, and the glow of the current level's row.
#pragma once

#include <array>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {
class UIImage;
class UIText;
}  // namespace engine::ui

namespace rewards {

class PrimiumTicketSystem;
struct ItemValue;

class PrimiumTicketEntity : public engine::Component {
 public:
  static constexpr float kHeight = 170;

  // One side of the row.
  struct Side {
    std::array<engine::Handle<engine::ui::UIImage>, 2> img{};
    std::array<engine::Handle<engine::ui::UIText>, 2> txt{};
    engine::Handle<engine::GameObject> getBtn, check;
  };

  int row = 0;
  Side free, primium;
  engine::Handle<engine::ui::UIText> Leveltxt;
  engine::Handle<engine::GameObject> Lockobj, Lockobj_lv1, primium_LockObj, primium_effect;

  // Draws the row from the model.
  void SetTicketEntity(const PrimiumTicketSystem& model);
  bool WantsUpdate() const override { return false; }

  // Row n under the list's content; its buttons call back with the track.
  static PrimiumTicketEntity& Build(engine::GameObject& content, int n, std::function<void(bool premium)> claim);

 private:
  static void DrawSide(Side& side, const ItemValue* reward);
};

}  // namespace rewards
