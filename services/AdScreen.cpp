/*
 * Draws the local ad network's ads by polling it, with no callbacks between the two. Start builds
 * a banner strip and a full-screen panel once, both switched off, and LateUpdate then switches
 * them to match what the network says is showing. Until SetNetwork has supplied a network,
 * LateUpdate does nothing.
 */
#include "services/AdScreen.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/LocalAdNetwork.h"

namespace services {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;

namespace {

// With takesTaps the image is a raycast target and stops taps from reaching what lies beneath;
// without it they pass through.
GameObject* Panel(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos, engine::Color color,
                  bool takesTaps) {
  GameObject* g = GameObject::Create(name, parent);
  ui::EnsureRect(*g).Place(anchor, size, pos);
  auto* img = g->AddComponent<ui::UIImage>();
  img->color = color;
  img->raycastTarget = takesTaps;
  return g;
}

// The text sits in a fixed 1000 by 120 box around the parent's centre and never wraps, so it has
// to fit on one line.
ui::UIText* Label(const char* name, GameObject* parent, Vec2 pos, int fontSize, const char* text) {
  GameObject* g = GameObject::Create(name, parent);
  ui::EnsureRect(*g).Place({0.5f, 0.5f}, {1000, 120}, pos);
  auto* t = g->AddComponent<ui::UIText>();
  t->fontSize = fontSize;
  t->wrap = false;
  t->text = text;
  return t;
}

}  // namespace

void AdScreen::Start() {
  GameObject* root = GameObject::Create("AdCanvas", &gameObject());
  ui::EnsureRect(*root);
  root->AddComponent<ui::Canvas>()->sortingOrder = 30000;
  // The banner first, so that a full-screen ad covers it too.
  constexpr float kBanner = ui::SafeArea::kBannerHeight;
  // The anchor is on the bottom edge, so the strip is raised by half its height to stand on it: a
  // height of 100 would give an offset of 50.
  GameObject* banner = Panel("AdBanner", root, {0.5f, 0}, {1080, kBanner}, {0, kBanner / 2}, {0.95f, 0.85f, 0.3f, 1}, false);
  Label("AdBannerText", banner, {0, 0}, 34, "Banner ad")->color = {0.2f, 0.15f, 0.05f, 1};
  GameObject* full = Panel("AdFullScreen", root, {0.5f, 0.5f}, {4000, 4000}, {0, 0}, {0.08f, 0.08f, 0.12f, 0.96f}, true);
  title_ = Label("AdTitle", full, {0, 120}, 64, "");
  Label("AdNote", full, {0, -40}, 36, "the ad closes by itself");
  full->SetActive(false);
  banner->SetActive(false);
  fullScreen_ = full;
  banner_ = banner;
}

void AdScreen::LateUpdate() {
  if (!network_) return;
  const bool on = network_->IsShowingFullScreen();
  // The two shown flags keep this going for one more pass after an ad ends; without them its panel
  // would stay on.
  const bool bannerOn = network_->IsBannerShown();
  // Nearly every frame shows no ad and the panels, which only this switches, are already off.
  if (!on && !bannerOn && !shownFull_ && !shownBanner_) return;
  if (GameObject* full = fullScreen_.Get()) {
    if (full->activeSelf() != on) full->SetActive(on);
    // The format is read while the ad is up, so the title follows whichever format is showing.
    if (ui::UIText* t = title_.Get(); t && on) t->text = std::string("Advertisement (") + network_->showingFormat() + ")";
  }
  if (GameObject* banner = banner_.Get(); banner && banner->activeSelf() != bannerOn) banner->SetActive(bannerOn);
  shownFull_ = on;
  shownBanner_ = bannerOn;
}

}  // namespace services
