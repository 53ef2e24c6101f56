// A native-ad panel inside a popup. When it starts it places the native ad loaded in advance for
// its kind (icon, headline, image, body; taps on the icon and the button go to the ad) and asks
// for a fresh one for the next panel; with no ad loaded it keeps its own artwork, the maker's
// other title, and its button opens that title's store page. Opening the panel hides the banner.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/AdmobNativeManager.h"

namespace services {

class NativeAdController : public engine::Component {
 public:
  engine::Handle<engine::ui::UIImage> iconImage;
  engine::Handle<engine::ui::UIImage> mainImage;
  engine::Handle<engine::ui::UIText> adTitleText;
  engine::Handle<engine::ui::UIText> adInfomationText;
  engine::Handle<engine::GameObject> adBoxCollider;
  engine::Handle<engine::ui::Button> adbutton;
  EUnifiedNativeKind nativeKind = EUnifiedNativeKind::CONTINUE;
  bool isAdLoaded = false;

  void OnEnable() override;
  void Start() override;
  bool WantsUpdate() const override { return false; }

  void OpenOurGameURL();
  // A tap on the ad's icon or on its button once an ad is placed.
  void OnClickPlacedAd();

  // A panel of `kind` under parent, size and offset in canvas units, with its own artwork.
  static NativeAdController& Build(engine::GameObject& parent, EUnifiedNativeKind kind, engine::Vec2 size,
                                   engine::Vec2 offset);

 private:
  void Fill();
};

}  // namespace services
