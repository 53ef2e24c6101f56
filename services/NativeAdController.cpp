/*
 * Fills a native-ad panel with either a loaded ad or the artwork that Build laid out. Build makes
 * the parts and stores handles to them, then Start calls Fill, which reads nativeKind and those
 * handles, so they have to be set by then. Fill replaces the artwork only when the native-ad
 * manager already holds an ad of the panel's kind. From then on isAdLoaded decides which of the
 * button's two listeners reacts to a tap.
 */
#include "services/NativeAdController.h"

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/ui/LocalizedText.h"
#include "foundation/PlayerData.h"
#include "foundation/SavingInfomation.h"
#include "services/ADManager.h"
#include "services/FirebaseManager.h"
#include "scenes/PopupPanel.h"

namespace services {

using engine::GameObject;
using scenes::PopupPanel;

namespace {

// A label that showed a term shows the ad's own words from now on.
void ShowAdText(engine::ui::UIText* label, const std::string& text) {
  if (!label) return;
  // The component that writes the translated term has to go, or it could put the term back over
  // the ad's text.
  if (auto* term = label->gameObject().GetComponent<engine::ui::LocalizedText>()) GameObject::Destroy(term);
  label->text = text;
  label->gameObject().SetActive(true);
}

void Hide(engine::Component* c) {
  if (c) c->gameObject().SetActive(false);
}

}  // namespace

void NativeAdController::OnEnable() {
  if (ADManager* ads = ADManager::GetInstance()) ads->HideBanner(EBannerKind::BANNER);
}

void NativeAdController::Start() { Fill(); }

void NativeAdController::Fill() {
  if (engine::ui::Button* button = adbutton.Get()) {
    // The listener holds a handle rather than this, so a tap that arrives after the panel is gone
    // finds null and does nothing.
    engine::Handle<NativeAdController> self(this);
    button->onClick.AddListener([self] {
      if (NativeAdController* panel = self.Get()) panel->OpenOurGameURL();
    });
  }
  if (!foundation::PlayerData::GetInstance() || isAdLoaded) return;
  AdmobNativeManager* natives = AdmobNativeManager::GetInstance();
  if (!natives) return;
  // Without an ad the artwork stays and isAdLoaded remains false; the request made here does not
  // fill this panel by itself.
  if (!natives->IsNativeLoaded(nativeKind)) {
    natives->RequestNativeAd(nativeKind);
    return;
  }
  isAdLoaded = true;
  // If the manager hands out no ad after all, an empty one is used, and its empty fields hide the
  // icon, both texts and the image.
  const NativeAd ad = natives->GetNativeAd(nativeKind).value_or(NativeAd{});
  if (engine::ui::UIImage* icon = iconImage.Get()) {
    if (ad.icon.empty()) Hide(icon);
    else icon->sprite = ad.icon;
  }
  if (ad.headline.empty()) Hide(adTitleText.Get());
  else ShowAdText(adTitleText.Get(), ad.headline);
  if (engine::ui::UIImage* image = mainImage.Get()) {
    if (ad.images.empty() || ad.images.front().empty()) Hide(image);
    else image->sprite = ad.images.front();
  }
  if (ad.body.empty()) Hide(adInfomationText.Get());
  else ShowAdText(adInfomationText.Get(), ad.body);
  // The ad takes the taps on its icon and on the button.
  GameObject* box = adBoxCollider.Get();
  // The button keeps its first listener and gains a second one. OpenOurGameURL returns once
  // isAdLoaded is true and OnClickPlacedAd returns while it is false, so a tap does one of the
  // two.
  engine::ui::Button* button = adbutton.Get();
  if (!box || !button) {
    engine::Log::Warning("Handle Failure");
  } else {
    engine::ui::Button* boxButton = box->GetComponent<engine::ui::Button>();
    if (!boxButton) boxButton = box->AddComponent<engine::ui::Button>();
    engine::Handle<NativeAdController> self(this);
    auto click = [self] {
      if (NativeAdController* panel = self.Get()) panel->OnClickPlacedAd();
    };
    boxButton->onClick.AddListener(click);
    button->onClick.AddListener(click);
  }
  natives->RequestNativeAd(nativeKind);
}

void NativeAdController::OpenOurGameURL() {
  if (isAdLoaded) return;
  FirebaseManager::GetInstance()->FirebaseLogEvent("NativeBanner_Button");
  engine::Device::OpenURL(foundation::SavingInfomation::NativeGameLink_AOS);
}

void NativeAdController::OnClickPlacedAd() {
  if (!isAdLoaded) return;
  if (AdmobNativeManager* natives = AdmobNativeManager::GetInstance()) natives->ClickNativeAd(nativeKind);
}

// Positions count from the panel's centre with y upward, so -w / 2 + 85 is 85 units in from the
// left edge. The image ends at -w / 2 + 460 and the button begins at w / 2 - 340, so the two stay
// apart only from a width of 800 up.
NativeAdController& NativeAdController::Build(GameObject& parent, EUnifiedNativeKind kind, engine::Vec2 size,
                                              engine::Vec2 offset) {
  GameObject& panel = PopupPanel::Panel(parent, size, offset);
  panel.SetName("NativeAdPanel");
  auto* c = panel.AddComponent<NativeAdController>();
  c->nativeKind = kind;
  const float w = size.x, h = size.y;
  PopupPanel::Term(panel, "AdBadge", "NativeAdBadge", {-w / 2 + 85, h / 2 - 48}, {90, 44}, 30);
  // Under the badge, not reaching up over its letters (Japanese and Arabic stand taller).
  engine::ui::UIImage& icon = PopupPanel::Picture(panel, "AdIcon", "ad.promo.icon", {-w / 2 + 110, h / 2 - 131}, {120, 120});
  icon.raycastTarget = true;
  c->iconImage = &icon;
  c->adBoxCollider = &icon.gameObject();
  c->adTitleText = &PopupPanel::Label(panel, "AdTitle", "Gleams Garden", {70, h / 2 - 90}, {w - 260, 70}, 50);
  c->adInfomationText = &PopupPanel::Term(panel, "AdInfo", "NativePromoInfo", {70, h / 2 - 160}, {w - 260, 60}, 32);
  c->mainImage = &PopupPanel::Picture(panel, "AdImage", "ad.promo.image", {-w / 2 + 260, -h / 2 + 100}, {400, 160});
  c->adbutton = &PopupPanel::Button(panel, "AdButton", "NativeAdOpen", {w / 2 - 190, -h / 2 + 100}, {300, 120});
  return *c;
}

}  // namespace services
