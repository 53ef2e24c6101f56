// Native-ad panels as the player meets them in the continue offer and the exit question: a loaded
// ad fills the panel and takes the taps on its icon and button, the next panel gets the same ad
// until a new one has loaded, and without an ad the panel promotes the maker's other title.
#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LocalizedText.h"
#include "foundation/SavingInfomation.h"
#include "services/AdmobNativeManager.h"
#include "services/FirebaseManager.h"
#include "services/NativeAdController.h"

using engine::GameObject;
using engine::Json;
using services::EUnifiedNativeKind;
using services::NativeAdController;

namespace {

int Events(const std::string& name) {
  int n = 0;
  for (const auto& e : services::FirebaseManager::GetInstance()->PeekEvents()) n += e == name;
  return n;
}

}  // namespace

class NativeAdsTest : public ServicesTest {
 protected:
  NativeAdController& Panel(EUnifiedNativeKind kind) {
    GameObject* root = GameObject::Create("PopupRoot");
    NativeAdController& c = NativeAdController::Build(*root, kind, {900, 380}, {0, 0});
    Frames(1);  // the panel starts
    return c;
  }
  void Press(NativeAdController& c) { c.adbutton.Get()->onClick.Invoke(); }
  void TapIcon(NativeAdController& c) {
    auto* button = c.adBoxCollider.Get()->GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr) << "a placed ad takes the taps on its icon";
    button->onClick.Invoke();
  }
};

TEST_F(NativeAdsTest, ALoadedAdFillsThePanelAndItsTapsReachTheAdNotOurStorePage) {
  Frames(30);  // the network starts and both kinds load
  ASSERT_TRUE(services::AdmobNativeManager::GetInstance()->slots().at(EUnifiedNativeKind::EXIT).IsLoad);
  const auto urlsBefore = engine::Device::OpenedUrls().size();
  NativeAdController& c = Panel(EUnifiedNativeKind::EXIT);
  EXPECT_TRUE(c.isAdLoaded);
  EXPECT_EQ(c.iconImage.Get()->sprite, "ad.native.icon");
  EXPECT_EQ(c.mainImage.Get()->sprite, "ad.native.image");
  EXPECT_EQ(c.adTitleText.Get()->text, "Star Harbour");
  EXPECT_EQ(c.adInfomationText.Get()->text, "Dig, match and build with friends.");
  EXPECT_EQ(c.adInfomationText.Get()->gameObject().GetComponent<engine::ui::LocalizedText>(), nullptr)
      << "a language switch must not put our own words back over the ad's";
  Press(c);
  TapIcon(c);
  const Json ads = Services()["ads"];
  EXPECT_EQ(Count(ads, "ClickNative"), 2);
  EXPECT_EQ(Events("NativeBanner_Button"), 0);
  EXPECT_EQ(engine::Device::OpenedUrls().size(), urlsBefore);
  // The panel asked for a fresh ad for the next one.
  EXPECT_EQ(Count(ads, "LoadNative"), 3);
}

TEST_F(NativeAdsTest, TwoPanelsOpenedBeforeTheNextAdLoadsShowTheSameAd) {
  Frames(30);
  Do({{"do", "service"}, {"name", "ads"}, {"set", {{"latency", 30}}}});
  NativeAdController& first = Panel(EUnifiedNativeKind::CONTINUE);
  NativeAdController& second = Panel(EUnifiedNativeKind::CONTINUE);
  EXPECT_TRUE(first.isAdLoaded);
  EXPECT_TRUE(second.isAdLoaded);
  EXPECT_EQ(second.adTitleText.Get()->text, first.adTitleText.Get()->text);
  // The second panel's request was ignored while the first one's is in flight.
  EXPECT_EQ(Count(Services()["ads"], "LoadNative"), 3);
}

TEST_F(NativeAdsTest, WithoutAnAdThePanelKeepsItsArtworkAndItsButtonOpensOurOtherTitle) {
  Start("nofill", {{"ads", {{"native", "fail"}}}});
  Frames(30);
  NativeAdController& c = Panel(EUnifiedNativeKind::CONTINUE);
  EXPECT_FALSE(c.isAdLoaded);
  EXPECT_EQ(c.iconImage.Get()->sprite, "ad.promo.icon");
  EXPECT_NE(c.adInfomationText.Get()->gameObject().GetComponent<engine::ui::LocalizedText>(), nullptr);
  EXPECT_EQ(c.adBoxCollider.Get()->GetComponent<engine::ui::Button>(), nullptr);
  Press(c);
  EXPECT_EQ(Events("NativeBanner_Button"), 1);
  ASSERT_FALSE(engine::Device::OpenedUrls().empty());
  EXPECT_EQ(engine::Device::OpenedUrls().back(), foundation::SavingInfomation::NativeGameLink_AOS);
  EXPECT_EQ(Count(Services()["ads"], "ClickNative"), 0);
}

TEST_F(NativeAdsTest, OpeningAPanelHidesTheBanner) {
  Frames(30);
  Do({{"do", "show_ad"}, {"kind", "BANNER"}, {"show", true}});
  Frames(5);
  ASSERT_TRUE(Services()["ads"].value("bannerShown", false)) << Services()["ads"].dump();
  Panel(EUnifiedNativeKind::EXIT);
  Frames(5);
  EXPECT_FALSE(Services()["ads"].value("bannerShown", true));
}
