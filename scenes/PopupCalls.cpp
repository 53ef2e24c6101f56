#include "scenes/PopupCalls.h"

#include "engine/core/Log.h"

namespace scenes {

namespace {
std::function<void(const std::string&)>& Handler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}
}  // namespace

const std::vector<PopupCalls::Call>& PopupCalls::All() {
  static const std::vector<Call> calls = {
      {kAnimationStart, {"GetCoin"}, {120}},
      {kSetString, {"Popup_TextLog"}, {5}},
      {kOnTutorial, {kTutorialList}, {0}},
      {kWhatCountToContinue, {"Popup_BuyToRemainMove"}, {0}},
      {kSetting, {"Popup_CongratulationClear_IOS"}, {3, 1.f, 1}, true},
      {kGetStars, {"Popup_MissionClear"}, {2, 0}},
      {kItemSetting, {"Popup_ItemBuy", "Popup_ItemUse"}, {1}},
      {kCheckProgress, {"Popup_Roulette"}, {0}},
      {kTickBox, {"Popup_LimitedShop"}, {1}},
  };
  return calls;
}

const PopupCalls::Call* PopupCalls::Find(std::string_view name) {
  for (const Call& c : All())
    if (c.name == name) return &c;
  return nullptr;
}

void PopupCalls::Refused(const std::string& line) {
  engine::Log::Warning(line);
  if (const auto& handler = Handler()) handler(line);
}

const std::function<void(const std::string&)>& PopupCalls::RefusalHandler() { return Handler(); }

void PopupCalls::SetRefusalHandler(std::function<void(const std::string&)> handler) { Handler() = std::move(handler); }

}  // namespace scenes
