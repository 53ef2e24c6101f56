/*
 * Connects the stage popups to the rest of the game: registers each template under its name with
 * the scenes it belongs to, then installs the button dressing and the ad facade. Popups that look
 * up StageAds::Current before this has run get null.
 */
#include "popups/StagePopups.h"

#include "popups/BuyItemPopup.h"
#include "popups/BuyToRemainMovePopup.h"
#include "popups/ComboPopup.h"
#include "popups/CongratulationClearPopup.h"
#include "popups/GameExitPopup.h"
#include "popups/GamePausePopup.h"
#include "popups/MissionClearPopup.h"
#include "popups/MissionFailPopup.h"
#include "popups/MovePlusPopup.h"
#include "popups/MoveWarringPopup.h"
#include "popups/PopupMissionGuid.h"
#include "popups/RateUsPopup.h"
#include "popups/ShufflePopup.h"
#include "popups/UseItemPopup.h"
#include "popups/PauseButton.h"
#include "popups/PlaySceneReward.h"
#include "presentation/GameUIView.h"
#include "popups/ServiceAds.h"
#include "popups/TemporaryScript.h"
#include "scenes/PopupList.h"

void RegisterStagePopups() {
  using scenes::PopupList;
  // Shared by all the play scene's popups; the exit popup alone is registered for another scene.
  const std::vector<std::string> play{"GameScene"};
  PopupList::RegisterTemplate("Popup_MissionGuid", popups::PopupMissionGuid::Template(), play);
  PopupList::RegisterTemplate("Popup_MoveWarring", popups::MoveWarringPopup::Template(), play);
  PopupList::RegisterTemplate("Popup_RemainMovePlus", popups::MovePlusPopup::Template(), play);
  PopupList::RegisterTemplate("Popup_Combo_Nice", popups::ComboPopup::NiceTemplate(), play);
  PopupList::RegisterTemplate("Popup_Combo_Perfect", popups::ComboPopup::PerfectTemplate(), play);
  PopupList::RegisterTemplate("Popup_Combo_Fantastic", popups::ComboPopup::FantasticTemplate(), play);
  PopupList::RegisterTemplate("Popup_Shuffle", popups::ShufflePopup::Template(), play);
  PopupList::RegisterTemplate("Popup_CongratulationClear", popups::CongratulationClearPopup::Template(), play);
  PopupList::RegisterTemplate("Popup_MissionClear", popups::MissionClearPopup::Template(), play);
  PopupList::RegisterTemplate("Popup_Rate_Us", popups::RateUsPopup::Template(), play);
  PopupList::RegisterTemplate("Popup_BuyToRemainMove", popups::BuyToRemainMovePopup::Template(), play);
  PopupList::RegisterTemplate("Popup_MissionFail", popups::MissionFailPopup::Template(), play);
  PopupList::RegisterTemplate("Popup_ItemBuy", popups::BuyItemPopup::Template(), play);
  PopupList::RegisterTemplate("Popup_ItemUse", popups::UseItemPopup::Template(), play);
  PopupList::RegisterTemplate("Popup_GamePause", popups::GamePausePopup::Template(), play);
  // The name begins with "Pop_", unlike the others, and has to be written that way wherever this
  // registration is meant.
  PopupList::RegisterTemplate("Pop_GameExit", popups::GameExitPopup::Template(), {"MainScene"});
  popups::PauseButton::Register();
  // Handed over as a function pointer, so the view can have its item buttons dressed without
  // naming PlaySceneReward itself.
  presentation::GameUIView::dressPlayItemButton = &popups::PlaySceneReward::Dress;
  popups::TemporaryScript::Register();
  // The popups' ads are the services' facade.
  static popups::ServiceAds ads;
  // Use stores only the address, so the facade is a function static: it outlives this call, and
  // calling the function again installs the same object.
  popups::StageAds::Use(&ads);
}
