/*
 * Builds the load, progress and main scenes in code and dresses the play scene once it becomes
 * active. Register ties the builders to scene names, and loading a scene runs its builder. The
 * load and main builders also run what other folders stored through AddContent. BuildPopupHost
 * gives the load, main and play scenes their template list, popup host and notch overlays.
 * Components are joined by pointers set after creation, so an image or canvas is built before the
 * component that points at it. Content and templates must be registered before the scene that uses
 * them is built.
 */
#include "scenes/SceneFlow.h"

#include <map>
#include <vector>

#include "board/StageManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Device.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "presentation/GameUI.h"
#include "scenes/CameraPropertyOverrider.h"
#include "scenes/CanvasGroupFade.h"
#include "scenes/CanvasPropertyOverrider.h"
#include "scenes/IntroController.h"
#include "scenes/LoadDummy.h"
#include "scenes/LoadManager.h"
#include "scenes/LoadingBarController.h"
#include "scenes/LoadingPopup.h"
#include "scenes/NotchHighlight.h"
#include "scenes/OpeningPopupManager.h"
#include "scenes/PopupList.h"
#include "scenes/PopupLoadingTutorial.h"
#include "scenes/PopupPanel.h"
#include "scenes/ProfileNotice.h"
#include "scenes/ProgressSceneManager.h"
#include "scenes/SafeAreaController.h"
#include "scenes/WorldMapColumns.h"
#include "scenes/TextLogPopup.h"
#include "scenes/UserGold.h"

namespace scenes {

namespace ui = engine::ui;
using engine::GameObject;

namespace {

// Drawing orders of the scene-flow canvases: the scene's own interface at 0, the intro above it,
// the popup stack above both, the opening popups above the stack, the notch shade on top.
constexpr int kIntroOrder = 50;
constexpr int kHostOrder = 100;
constexpr int kOpeningOrder = 110;
constexpr int kNotchOrder = 200;

// The map is created on the first call, so content can be added at whatever moment a folder
// registers, without depending on initialization order between files.
std::map<std::string, std::vector<std::function<void()>>>& Contents() {
  static std::map<std::string, std::vector<std::function<void()>>> c;
  return c;
}

void RunContents(const std::string& scene) {
  // Builders run in the order they were added. A scene without content gets an empty list from
  // operator[], and nothing runs.
  for (auto& build : Contents()[scene]) build();
}

GameObject* CanvasObject(const char* name, int order) {
  GameObject* g = GameObject::Create(name);
  ui::EnsureRect(*g);
  g->AddComponent<ui::Canvas>()->sortingOrder = order;
  return g;
}

ui::UIImage& Fill(GameObject& parent, const char* name, engine::Color color) {
  GameObject* g = GameObject::Create(name, &parent);
  ui::EnsureRect(*g).Stretch();
  auto* image = g->AddComponent<ui::UIImage>();
  image->color = color;
  return *image;
}

// A bar: its back and its fill, filled from the left.
ui::UIImage& Bar(GameObject& parent, const char* name, engine::Vec2 position) {
  GameObject* back = GameObject::Create(name, &parent);
  ui::EnsureRect(*back).Place({0.5f, 0.5f}, {800, 64}, position);
  auto* backImage = back->AddComponent<ui::UIImage>();
  backImage->sprite = "ui.scorebar.back";
  backImage->type = ui::ImageType::Sliced;
  GameObject* fill = GameObject::Create("Fill", back);
  ui::EnsureRect(*fill).Stretch(6, 6, 6, 6);
  auto* image = fill->AddComponent<ui::UIImage>();
  image->sprite = "ui.scorebar.fill";
  image->type = ui::ImageType::Filled;
  // The bar starts empty; the controller that receives the returned fill image moves it from
  // there.
  image->SetFillAmount(0);
  return *image;
}

// Makes one shared shade and two strips, top and bottom, and hands the strips to the host, through
// which popups raise and lower them. This canvas has the highest order of the scene flow, so
// neither the shade nor the strips may take presses, or the popups below would stop answering.
void NotchOverlays(PopupManager& host) {
  GameObject* canvas = CanvasObject("NotchCanvas", kNotchOrder);
  // Stands for the tutorial's dark layer; the tutorial switches it on while it shows its shade.
  ui::UIImage& shade = Fill(*canvas, "TutorialShade", engine::Color::Clear());
  shade.raycastTarget = false;
  shade.gameObject().SetActive(false);
  for (const bool top : {true, false}) {
    // The strips start fully transparent, so they show nothing until their component changes the
    // colour.
    ui::UIImage& image = Fill(*canvas, top ? "NotchTop" : "NotchBottom", engine::Color{0, 0, 0, 0});
    image.raycastTarget = false;
    auto* notch = image.gameObject().AddComponent<NotchHighlight>();
    notch->topStrip = top;
    notch->image = &image;
    // The strip knows its side and its image before it is fitted; keep the two assignments above
    // this call.
    notch->FitToSafeArea();
    notch->tutoBackground = &shade;
    notch->tutoObj = &shade.gameObject();
    host.notchHighlights.emplace_back(notch);
  }
}

engine::PrefabRef RewardExceptionTemplate() {
  // The overlay while a rewarded ad runs: it only keeps presses off the scene.
  return engine::MakePrefab("Pop_RewardExcption", [](GameObject& g) {
    ui::EnsureRect(g).Stretch();
    auto* image = g.AddComponent<ui::UIImage>();
    // An alpha of 0.01 is practically invisible, while raycastTarget makes the stretched image
    // catch the presses.
    image->color = engine::Color{0, 0, 0, 0.01f};
    image->raycastTarget = true;
  });
}

void BuildLoadDummy() { GameObject::Create("LoadDummy")->AddComponent<LoadDummy>(); }

void Title(GameObject& parent, engine::Vec2 position, int size) {
  PopupPanel::Label(parent, "Title", "Gleams Quarry", position, {1000, 200}, size);
}

void BuildLoadScene() {
  GameObject* canvas = CanvasObject("LoadCanvas", 0);
  Fill(*canvas, "Background", engine::Color::FromRgba8(0x24, 0x1A, 0x3A));
  Title(*canvas, {0, 250}, 120);
  ui::UIImage& fill = Bar(*canvas, "LoadingBar", {0, -420});
  auto* bar = canvas->AddComponent<LoadingBarController>();
  bar->_mImage = &fill;
  auto* boot = GameObject::Create("LoadManager")->AddComponent<LoadManager>();
  boot->LoadingGauge = bar;
  SceneFlow::BuildPopupHost(PopupManager::Scene::Load, "LoadScene", "");
  // Added content runs last here, so its builders can find the loading canvas, the LoadManager and
  // the popup host already made. In the main scene it runs before the host exists.
  RunContents("LoadScene");
}

// Builds only a background, a caption and the bar: this scene has no popup host and does not run
// added content.
void BuildProgressScene() {
  GameObject* canvas = CanvasObject("ProgressCanvas", 0);
  Fill(*canvas, "Background", engine::Color::FromRgba8(0x12, 0x0E, 0x20));
  PopupPanel::Label(*canvas, "LoadingText", "Loading...", {0, -300}, {800, 110}, 64);
  ui::UIImage& fill = Bar(*canvas, "ProgressBar", {0, -420});
  GameObject::Create("ProgressSceneManager")->AddComponent<ProgressSceneManager>()->progressBarFill_img = &fill;
}

void BuildIntro() {
  GameObject* canvas = CanvasObject("IntroCanvas", kIntroOrder);
  GameObject* intro = GameObject::Create("Intro", canvas);
  ui::EnsureRect(*intro).Stretch();
  intro->AddComponent<ui::CanvasGroup>();
  intro->AddComponent<CanvasGroupFade>();
  // The intro lies over a main scene that is already built, so its background takes the presses
  // that would otherwise reach the map's buttons.
  Fill(*intro, "Background", engine::Color::FromRgba8(0x2B, 0x1F, 0x4A)).raycastTarget = true;
  GameObject* panel = GameObject::Create("Panel", intro);
  ui::EnsureRect(*panel).Stretch();
  Title(*panel, {0, 300}, 130);
  PopupPanel::Picture(*panel, "Gem", "block.COLOR_BOMB.NONE.1", {0, -20}, {300, 300});
  ui::Button& play = PopupPanel::Button(*panel, "PlayButton", "Play", {0, -420}, {460, 160});
  auto* controller = intro->AddComponent<IntroController>();
  // The listener holds a handle instead of the raw pointer, so a press after the controller is
  // gone does nothing.
  engine::Handle<IntroController> h(controller);
  play.onClick.AddListener([h] {
    if (IntroController* c = h.Get()) c->OnClickPlay();
  });
  // The animator comes last, so its first step finds the panel built.
  intro->AddComponent<engine::Animator>(IntroController::kController);
}

// A sub-canvas fitted to the device's safe area, for what must not hide under a notch.
GameObject* SafeCanvas(GameObject& canvas) {
  GameObject* safe = GameObject::Create("SafeArea", &canvas);
  ui::EnsureRect(*safe).Stretch();
  safe->AddComponent<ui::Canvas>();
  // This is the mark SafeAreaController looks for below its own object; without it the sub-canvas
  // would be left out of the fitting.
  safe->AddComponent<CanvasPropertyOverrider>();
  return safe;
}

// For the canvas kind the controller must sit on the canvas above the marked sub-canvases, whose
// sorting order it passes down. For the camera kind any object will do, since the cameras are
// searched for everywhere.
void FitToSafeArea(GameObject& canvas, SafeAreaMethodType kind) {
  auto* controller = canvas.AddComponent<SafeAreaController>();
  controller->ControlType = kind;
  // Neither Update nor FixedUpdate is set, so WantsUpdate answers false and no pass runs per
  // frame. Later changes of the safe area reach this controller through UpdateAll.
  controller->UpdateTimming = AreaUpdateTiming::Awake | AreaUpdateTiming::OnReciveMessage;
  // Made outside a scene build, it woke before it was told its kind: fit now, at its creation.
  controller->UpdateSafeArea();
}

// The order matters: the safe canvas exists before its controller fits it, added content comes
// before the columns that arrange it, and the intro, opening popups and popup host follow on
// canvases of their own.
void BuildMainScene() {
  GameObject* canvas = CanvasObject("MainCanvas", 0);
  Fill(*canvas, "Background", engine::Color::FromRgba8(0x3C, 0x7A, 0x4E));
  GameObject* safe = SafeCanvas(*canvas);
  FitToSafeArea(*canvas, SafeAreaMethodType::CanvasBased);
  GameObject* top = GameObject::Create("TopBar", safe);
  ui::EnsureRect(*top).Place({0.5f, 1}, {1040, 140}, {0, -100});
  auto* topImage = top->AddComponent<ui::UIImage>();
  // The picture is chosen from the size Place has just set, 1040 by 140, so this has to follow the
  // placing.
  topImage->sprite = PopupPanel::FramePicture(ui::EnsureRect(*top).sizeDelta);
  topImage->type = ui::ImageType::Sliced;
  PopupPanel::Picture(*top, "CoinIcon", "ui.coin", {-420, 0}, {96, 96});
  ui::UIText& coins = PopupPanel::Label(*top, "CoinText", "0", {-200, 0}, {320, 100}, 60);
  auto* gold = coins.gameObject().AddComponent<UserGold>();
  gold->UserGoldText = &coins;
  RunContents("MainScene");
  // The map's buttons come from several folders: once all are built they are laid out inside the
  // safe area, and everything built after the controller woke is fitted to it as well.
  safe->AddComponent<WorldMapColumns>()->Arrange();
  SafeAreaController::UpdateAll();

  BuildIntro();
  GameObject* openingCanvas = CanvasObject("OpeningPopupCanvas", kOpeningOrder);
  auto* opening = GameObject::Create("OpeningPopupManager")->AddComponent<OpeningPopupManager>();
  opening->OpeningPopupCanvas = openingCanvas;
  SceneFlow::BuildPopupHost(PopupManager::Scene::Main, "MainScene", "Pop_GameExit");
}

// The play scene is built by the board; its host joins it when it becomes active.
void DressPlayScene() {
  // The play scene can become active more than once; an existing host means it is already dressed,
  // and a second one would double the popup stack and the overlays.
  if (engine::GameObject::Find("PopupManager")) return;
  PopupManager* host = SceneFlow::BuildPopupHost(PopupManager::Scene::Game, "GameScene", "Popup_GamePause");
  if (engine::Camera* cam = engine::Camera::main()) {
    // The camera is marked before the controller is made, because FitToSafeArea runs its pass at
    // once and would find no marked camera otherwise.
    cam->gameObject().AddComponent<CameraPropertyOverrider>();
    FitToSafeArea(*GameObject::Create("SafeAreaController"), SafeAreaMethodType::CameraBased);
  }
  auto* stage = board::StageManager::GetInstance();
  // With a stage present its own display is used, even when that is null; the search through the
  // loaded objects serves only when there is no stage.
  presentation::GameUI* display = stage ? stage->GetUI() : engine::Runtime::Get().FindObjectOfType<presentation::GameUI>();
  if (!display) return;
  engine::Handle<PopupManager> h(host);
  engine::Handle<presentation::GameUI> d(display);
  // The callback is stored in the display and may be called after the host is gone, so both are
  // held by handle and checked on each request. The last loading scene is read when the request
  // comes, not when the callback is set.
  display->popupRequested = [h, d](const presentation::PopupRequest& r) {
    PopupManager* p = h.Get();
    presentation::GameUI* g = d.Get();
    if (p && g) p->Answer(r, g->LastLoadingScene());
  };
}

// The id of the scene-change listener; a negative value means none is registered yet.
int listener = -1;

}  // namespace

// Fills the template list before the host is made, from what is registered at that moment.
// ProfileNotice must share the host's object, because it finds the PopupManager with GetComponent.
// The caller gets a host whose scene kind and back key popup are already set.
PopupManager* SceneFlow::BuildPopupHost(PopupManager::Scene kind, const std::string& sceneName, const std::string& backKeyPop) {
  GameObject::Create("PopupList")->AddComponent<PopupList>()->FillFromRegistry(sceneName);
  GameObject* hostObject = CanvasObject("PopupManager", kHostOrder);
  ui::EnsureRect(*hostObject).Stretch();
  auto* host = hostObject->AddComponent<PopupManager>();
  hostObject->AddComponent<ProfileNotice>();
  host->scene = kind;
  host->BackKeyPop = backKeyPop;
  NotchOverlays(*host);
  return host;
}

// Adds to the scene's list without replacing anything, so adding the same builder twice builds its
// content twice. Only the "LoadScene" and "MainScene" builders run these lists.
void SceneFlow::AddContent(const std::string& sceneName, std::function<void()> build) {
  Contents()[sceneName].push_back(std::move(build));
}

void SceneFlow::Register() {
  engine::SceneManager::Register(kFirstScene, [](engine::Scene&) { BuildLoadDummy(); });
  engine::SceneManager::Register("LoadScene", [](engine::Scene&) { BuildLoadScene(); });
  engine::SceneManager::Register("ProgressScene", [](engine::Scene&) { BuildProgressScene(); });
  engine::SceneManager::Register("MainScene", [](engine::Scene&) { BuildMainScene(); });
  // On a repeated Register the earlier listener is removed first, so a scene change calls
  // DressPlayScene once.
  if (listener >= 0) engine::SceneManager::RemoveListener(listener);
  listener = engine::SceneManager::OnActiveSceneChanged([](const std::string&, const std::string& scene) {
    // No builder is registered here for "GameScene", so its popup host is added on activation,
    // when the camera and the display can be looked up.
    if (scene == "GameScene") DressPlayScene();
  });
  PopupList::RegisterTemplate(PopupLoadingTutorial::kField, PopupLoadingTutorial::Template());
  PopupList::RegisterTemplate(TextLogPopup::kField, TextLogPopup::Template());
  PopupList::RegisterTemplate(LoadingPopup::kField, LoadingPopup::Template());
  PopupList::RegisterTemplate("Pop_RewardExcption", RewardExceptionTemplate());
}

}  // namespace scenes
