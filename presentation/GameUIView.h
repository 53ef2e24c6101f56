// Draws the in-stage display that GameUI keeps: a canvas over the board with the moves, the
// stage number, the score with its bar and three stars, a slot per mission (icon, count, check
// mark) and the four booster buttons with their counts. GameUI stays the facade the stage rules
// talk to; this only shows what it holds, and only touches a label when its value changed, so a
// frame at rest compares a handful of numbers. It also tells GameUI where on the board's camera
// the mission slots and the moves counter are, so that flights land on what the player sees.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/SafeArea.h"

namespace engine::ui {
class RectTransform;
class UIImage;
class UIText;
}  // namespace engine::ui

namespace engine {
class Camera;
}

namespace presentation {

class GameUI;

class GameUIView : public engine::Component {
 public:
  static constexpr int kSlots = 4;
  // The height of the bottom row's centre (boosters, pause, play item) above the screen's bottom,
  // clear of the ad banner's strip.
  static constexpr float kBottomRowY = engine::ui::SafeArea::kBannerHeight + 100;

  engine::Handle<GameUI> gameUI;

  // Gives the rewarded-ad play-item button its ad and its grant; filled by the stage popups,
  // which own the ads. Without it the button shows but a press does nothing.
  static std::function<void(engine::GameObject& button)> dressPlayItemButton;

  // The texts as shown (the driver's "ui_stage" reads these).
  std::string ShownMoves() const;
  std::string ShownScore() const;
  std::string ShownStage() const;
  // A slot's count as shown: the number, "done" once checked, "" when the slot is hidden.
  std::string ShownMissionCount(int slot) const;
  std::string ShownItemCount(int booster) const;
  bool StarLit(int star) const;
  // The booster button whose outline shows (0 hammer .. 3 colour), -1 for none.
  int ShownOutline() const;
  // The booster row is on screen (it fades away when the stage is won).
  bool BoostersShown() const;
  // The piece the play-item button offers (0 vertical .. 3 colour bomb), -1 while it is not shown.
  int ShownPlayItem() const;
  // The moves display plays its few-moves warning.
  bool MovesWarning() const;

  // Builds the canvas; runs when the object starts.
  void Build();
  // Pushes GameUI's values into the widgets now (LateUpdate does it when something changed).
  void Sync();

  void Start() override;
  void LateUpdate() override;

 private:
  struct Slot {
    engine::Handle<engine::GameObject> frame;
    engine::Handle<engine::ui::UIImage> icon;
    engine::Handle<engine::ui::UIText> count;
    engine::Handle<engine::GameObject> check;
    std::string sprite;
    int shownCount = -1;
    bool shown = false, checked = false;
  };
  // The landing points of collected pieces in the world; measure false keeps the slots' screen
  // points from the last measure (only the camera moved since).
  // The seldom-changing part of Sync: stage number, missions, boosters, hiding.
  void SyncPanel(GameUI* g);
  void PlaceFlightTargets(bool measure = true);
  void BuildPlayItemButton(engine::GameObject& root);
  // Spreads the shown mission slots over the panel's right part.
  void LayOutSlots();
  // A star burst over a widget, in the world where the particles live.
  void Burst(const engine::ui::RectTransform& at);
  GameUI* ui() const;

  bool built_ = false;
  engine::Handle<engine::ui::UIText> moves_, stage_, score_;
  engine::Handle<engine::ui::UIImage> bar_;
  std::array<engine::Handle<engine::ui::UIImage>, 3> stars_{};
  std::array<Slot, kSlots> slots_{};
  std::array<engine::Handle<engine::ui::UIText>, 4> itemCounts_{};
  std::array<engine::Handle<engine::GameObject>, 4> outlines_{};
  engine::Handle<engine::GameObject> skip_, playItem_, boosterRow_, movesFrame_;
  // The GameUI and its revision the widgets were last set from.
  const GameUI* syncedUI_ = nullptr;
  unsigned long long syncedRevision_ = 0, syncedPanel_ = 0;
  int shownWarnings_ = 0, laidOutSlots_ = -1;
  int shownMoves_ = -1, shownScore_ = -1, shownStage_ = -1;
  float shownBar_ = -1;
  std::array<bool, 3> shownStars_{};
  int shownMoveStars_ = 0;
  std::array<std::string, 4> shownItems_{};
  bool shownHud_ = true, shownSkip_ = false;
  int screenW_ = 0, screenH_ = 0;
  unsigned long long placedLayout_ = ~0ull;  // the device's layout changes when the targets were placed
  engine::Handle<engine::ui::RectTransform> safe_;
  engine::Rect fittedTo_{};
  unsigned long long seenLayout_ = ~0ull;  // the device's layout changes when the panel was last compared
  struct ScreenPoint {
    engine::Vec2 point{};
    bool known = false;
  };
  std::array<ScreenPoint, kSlots> slotScreen_{};
  ScreenPoint movesScreen_{};
  bool measureTargets_ = true;
  engine::Vec3 lastCamera_{1e9f, 1e9f, 0};
  engine::Handle<engine::Camera> camera_;
  float lastSize_ = 0;
};

}  // namespace presentation
