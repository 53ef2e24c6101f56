/*
 * Builds the editor's overlay once in Awake and afterwards only shows, hides and refills it.
 * isTest swaps the editing controls for those of a test play, and the two popups report how a play
 * ended. Each LateUpdate fits the play board's camera to the board area and rewrites the labels,
 * reading the switches, moves and missions afresh from their owners, so nobody has to notify this
 * class when they change.
 */
#include "editor/EditorUI.h"

#include <algorithm>

#include "board/LogicManager.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "editor/EditorAutoModeControll.h"
#include "editor/EditorEngine.h"
#include "editor/EditorWidgets.h"
#include "engine/core/Camera.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace editor {

using engine::Color;
using engine::GameObject;
using W = EditorWidgets;

namespace {

// The board and its frame, with a little room: nine cells of 0.8 and the camera's lift of 0.35.
constexpr float kBoardHalfHeight = 4.2f;

// Does nothing for an empty handle or when the object is already in the wanted state, so callers
// may repeat a call freely.
void Show(const engine::Handle<GameObject>& h, bool on) {
  if (GameObject* g = h.Get(); g && g->activeSelf() != on) g->SetActive(on);
}

// Builds a hidden popup centred across the board square and hands its empty detail line back
// through the reference, for the Show methods to fill. Its button makes the same ClickGameTest
// call as the buttons that start and leave a test play.
GameObject* Panel(const char* name, GameObject* root, const char* title, Color titleColour,
                  engine::Handle<engine::ui::UIText>& detail) {
  const float w = 520, h = 300;
  GameObject* p = W::Box(name, root, {EditorUI::kBoardLeft + (EditorUI::kBoardSide - w) / 2, EditorUI::kBoardTop + 220}, {w, h});
  auto* plate = p->AddComponent<engine::ui::UIImage>();
  plate->color = Color(0.08f, 0.09f, 0.13f, 0.94f);
  W::Text("Title", p, {0, 24}, {w, 70}, 54, title)->color = titleColour;
  detail = W::Text("Detail", p, {0, 110}, {w, 50}, 28, "");
  W::Button(std::string(name) + "Back", p, {(w - 260) / 2, 190}, {260, 70}, "Edit again", [] {
    if (auto* e = EditorEngine::GetInstance()) e->ClickGameTest();
  });
  p->SetActive(false);
  return p;
}

}  // namespace

void EditorUI::Awake() { Build(); }

void EditorUI::Build() {
  GameObject* root = &gameObject();
  background_ = root->GetComponent<engine::ui::UIImage>();
  boardArea_ = W::Box("BoardArea", root, {kBoardLeft, kBoardTop}, {kBoardSide, kBoardSide});
  // The drop direction the gravity tool paints, in the bar over the board.
  auto* plate = W::Image("GravityIndicator", root, {752, 10}, {56, 56}, "", Color(0.05f, 0.06f, 0.09f, 1));
  auto* arrow = W::Image("GravityArrow", &plate->gameObject(), {0, 0}, {44, 44}, W::ArrowSprite(board::EDirection::DOWN));
  // Anchor and pivot in the middle let the arrow turn in place when SetGravityRotation changes its
  // rotation.
  engine::ui::EnsureRect(arrow->gameObject()).Place({0.5f, 0.5f}, {44, 44}, {0, 0}, {0.5f, 0.5f});
  gravityImage_ = arrow;
  gravityIndicator_ = &plate->gameObject();
  // Has to follow the assignment of gravityImage_, or the stored direction would not reach the new
  // arrow.
  SetGravityRotation(gravityShown_);
  // Always there: the auto switches, in the corner under the palette.
  GameObject* autoButton = W::Button("AutoToggle", root, {1210, 966}, {120, 30}, "", [] {
    if (auto* e = EditorEngine::GetInstance()) e->Auto().AutoModeCheck(!e->Auto().ToggleOn());
  });
  // The button's own caption is left empty; this separate label is kept in a handle because
  // Refresh rewrites it every frame.
  autoLabel_ = W::Text("Label", autoButton, {0, 0}, {120, 30}, 18, "");
  GameObject* fullButton = W::Button("AutoFull", root, {1336, 966}, {130, 30}, "", [] {
    if (auto* e = EditorEngine::GetInstance()) e->Auto().AutoFullSet();
  });
  fullLabel_ = W::Text("Label", fullButton, {0, 0}, {130, 30}, 18, "");
  testButton_ = W::Button("TestButton", root, {1472, 966}, {120, 30}, "Test play", [] {
    if (auto* e = EditorEngine::GetInstance()) e->ClickGameTest();
  });

  // Only while a test play runs.
  editorButton_ = W::Button("EditorButton", root, {1170, 10}, {240, 56}, "Back to editing", [] {
    if (auto* e = EditorEngine::GetInstance()) e->ClickGameTest();
  });
  GameObject* status = W::Box("TestStatus", root, {940, 80}, {640, 860});
  status->AddComponent<engine::ui::UIImage>()->color = Color(0.16f, 0.18f, 0.24f, 1);
  W::Text("Title", status, {20, 10}, {600, 50}, 34, "TEST PLAY", engine::ui::TextAnchor::MiddleLeft);
  auto* text = W::Text("Lines", status, {20, 70}, {600, 770}, 24, "", engine::ui::TextAnchor::UpperLeft);
  text->wrap = true;
  statusText_ = text;
  testStatus_ = status;
  // The overlay starts in the editing state: what belongs to a test play is hidden and the test
  // button stays visible.
  editorButton_.Get()->SetActive(false);
  status->SetActive(false);

  victoryPopup = Panel("VictoryPanel", root, "STAGE CLEAR", Color(0.45f, 1, 0.45f, 1), victoryText_);
  failPopup = Panel("FailPanel", root, "STAGE FAILED", Color(1, 0.4f, 0.35f, 1), failText_);
}

void EditorUI::ShowVictoryPopup() {
  auto* stage = board::StageManager::GetInstance();
  // Without a stage the old text stays, but the popup still opens.
  if (auto* t = victoryText_.Get(); t && stage) t->text = std::to_string(stage->PreMoveCount) + " moves left";
  Show(victoryPopup, true);
}

void EditorUI::ShowFailPopUp() {
  auto* stage = board::StageManager::GetInstance();
  // Moves left over at a failure mean the board is stuck: 3 left reads "no move can be found", 0
  // left "out of moves".
  if (auto* t = failText_.Get(); t && stage)
    t->text = stage->PreMoveCount > 0 ? std::string("no move can be found") : std::string("out of moves");
  Show(failPopup, true);
}

// Only closes the popups, whichever is open; the play itself is not touched here.
void EditorUI::GameEnd() {
  Show(victoryPopup, false);
  Show(failPopup, false);
}

void EditorUI::isTest(bool testing) {
  Show(editorButton_, testing);
  Show(testStatus_, testing);
  Show(testButton_, !testing);
  // The indicator belongs to the editing tools, which a test play puts away.
  Show(gravityIndicator_, !testing);
  // The play board is drawn by its camera under the canvas: the canvas's backdrop steps aside.
  if (auto* bg = background_.Get()) bg->SetEnabled(!testing);
}

void EditorUI::SetGravityRotation(board::EDirection d) {
  // Other directions leave the indicator as it was.
  if (!board::IsMainDirection(d)) return;
  // Stored before the arrow is looked up, so a direction set before Build has run is still applied
  // by it.
  gravityShown_ = d;
  if (auto* img = gravityImage_.Get()) img->gameObject().transform().localRotation = GravityAngle();
}

// Angles are counted from the DOWN sprite, which needs no turn.
float EditorUI::GravityAngle() const {
  switch (gravityShown_) {
    case board::EDirection::UP: return 180;
    case board::EDirection::LEFT: return 270;
    case board::EDirection::RIGHT: return 90;
    default: return 0;
  }
}

std::string EditorUI::PanelShown() const {
  if (GameObject* g = victoryPopup.Get(); g && g->activeSelf()) return "victory";
  if (GameObject* g = failPopup.Get(); g && g->activeSelf()) return "fail";
  return "none";
}

void EditorUI::LateUpdate() {
  FrameCamera();
  Refresh();
}

// Runs every frame, so the camera follows a resized window. The viewport is given in fractions of
// the screen: an area starting at x 200 and 800 wide in a window of 1600 gives 0.125 and 0.5.
void EditorUI::FrameCamera() {
  auto* board = board::TileManager::GetInstance();
  engine::Camera* cam = board ? board->mainCamera.Get() : nullptr;
  if (!cam) return;
  // The board view's square, wherever the canvas's scaling puts it in this window.
  GameObject* area = boardArea_.Get();
  if (!area) return;
  const engine::Rect r = engine::ui::EnsureRect(*area).ScreenRect();
  // A screen size of 0 would make the divisions below fail, hence the floor of 1.
  const float sw = static_cast<float>(std::max(1, engine::Device::ScreenWidth()));
  const float sh = static_cast<float>(std::max(1, engine::Device::ScreenHeight()));
  cam->viewport = {r.x / sw, r.y / sh, r.width / sw, r.height / sh};
  // The size is half the visible height. Nine cells of 0.8 make 7.2, half of that is 3.6, and with
  // the lift of 0.35 it comes to 3.95, so 4.2 leaves 0.25 to spare.
  cam->orthographicSize = kBoardHalfHeight;
}

void EditorUI::Refresh() {
  auto* e = EditorEngine::GetInstance();
  if (auto* l = autoLabel_.Get()) l->text = std::string("Auto: ") + (e && e->Auto().ToggleOn() ? "on" : "off");
  if (auto* l = fullLabel_.Get()) l->text = std::string("Full auto: ") + (EditorAutoModeControll::_isAutoFull ? "on" : "off");
  auto* text = statusText_.Get();
  // The two switch labels above are refreshed in both modes; the longer text below is put together
  // only while the status panel is showing.
  if (!text || !testStatus_.Get() || !testStatus_.Get()->activeSelf()) return;
  auto* stage = board::StageManager::GetInstance();
  auto* logic = board::LogicManager::GetInstance();
  std::string lines = "stage " + std::to_string(board::StageManager::StageNumber) + " (the edited map)\n";
  if (stage) {
    lines += "moves left: " + std::to_string(stage->PreMoveCount) + "\n";
    lines += "score: " + std::to_string(stage->PreScore) + "\n";
    lines += "missions:\n";
    for (const auto& m : stage->GetMissions()) {
      std::string name(blocks::ToString(m->ID));
      // Several NORMAL missions can differ by colour alone, so the colour is added to the name.
      if (m->ID == blocks::EID::NORMAL) name += " " + std::string(blocks::ToString(m->color));
      lines += "   " + name + ": " + std::to_string(m->count) + " to go\n";
    }
  }
  // Null without a logic manager, and tested again below because a std::string must not be built
  // from a null pointer.
  const char* state = logic ? logic->GetStateName() : nullptr;
  lines += std::string("turn: ") + (state ? state : "-") + "\n";
  // This is the mode itself, while the button's label above shows the toggle; the two are separate
  // values.
  lines += std::string("auto: ") + (EditorAutoModeControll::_isAutoMode ? "on" : "off") +
           ", full auto: " + (EditorAutoModeControll::_isAutoFull ? "on" : "off") + "\n";
  // One line for each recorded stage, with its plays counted against TestCount.
  for (const auto& r : EditorAutoModeControll::_isChallengeInfo)
    lines += "record of stage " + std::to_string(r._isStage) + ": " + std::to_string(r._isChallenge_Count) + " of " +
             std::to_string(EditorAutoModeControll::TestCount) + " plays, " + std::to_string(r._isClearCount) + " cleared\n";
  text->text = lines;
}

}  // namespace editor
