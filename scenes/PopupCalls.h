// Every named call the game hands a popup right after opening it (through PopupManager::Pass and
// the popup's Receive), in one list with the templates that must take each. Senders and takers
// both spell a call through the names below, and a test sends every call to every taker, so a
// popup that stops taking a call it is sent fails there rather than in a player's hands.
//
// A call that is refused ("does not take") is a fault of the game: the shipped game logs it; a
// test program installs a handler that fails the running test where the call was sent.
//
// Calls that carry an action or a scene change are not named here: they go through typed
// hand-offs the compiler checks (ContinueOfferTaker for a continue paid by an ad; the limited
// offer's exit action, set by the popups that open it).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace scenes {

// A call's name. Senders can only hand over the names of PopupCalls (no bare text converts to it).
struct PopupCallName {
  std::string_view text;
  constexpr explicit PopupCallName(std::string_view t) : text(t) {}
  constexpr operator std::string_view() const { return text; }
};

class PopupCalls {
 public:
  using Name = PopupCallName;

  // The coin-gain popup's count-up {coins}; it has no popup class, the call is a message.
  static constexpr Name kAnimationStart{"AnimationStart"};
  // The one-line message's kind {kind}.
  static constexpr Name kSetString{"SetString"};
  // Which mini tutorial a template of the tutorial list shows {index}.
  static constexpr Name kOnTutorial{"OnTutorial"};
  // The continue offer's count of continues already used {count}.
  static constexpr Name kWhatCountToContinue{"WhatCountToContinue"};
  // The other edition's clear ceremony {stars, fill, first clear 0/1}.
  static constexpr Name kSetting{"Setting"};
  // The clear result's grant {stars, stars before}.
  static constexpr Name kGetStars{"GetStars"};
  // The booster of the buy and use popups {booster 0..3}.
  static constexpr Name kItemSetting{"ItemSetting"};
  // The roulette's spin kind {daily 0/1}.
  static constexpr Name kCheckProgress{"CheckProgress"};
  // Whether the limited offer shows its week's tick box {shown 0/1}.
  static constexpr Name kTickBox{"TickBox"};

  // The template field the mini tutorials' list stands for in `takers`: every one of its templates.
  static constexpr std::string_view kTutorialList = "TutorialsPopupList";

  struct Call {
    Name name;
    // Template fields that are sent this call; each must take it.
    std::vector<std::string_view> takers;
    // Values as a sender hands them.
    std::vector<engine::MessageArg> sample;
    // The scene table may leave these takers' fields empty (an opener nothing calls); then the
    // opener opens nothing and there is nobody to refuse.
    bool takersMayBeAbsent = false;
  };
  static const std::vector<Call>& All();
  // The entry of a call; null for a name not in the list.
  static const Call* Find(std::string_view name);

  // A popup refused a call: logs the line, and hands it to the refusal handler when one is set.
  static void Refused(const std::string& line);
  // Test programs fail the running test here; null restores plain logging.
  static void SetRefusalHandler(std::function<void(const std::string&)> handler);
  static const std::function<void(const std::string&)>& RefusalHandler();
};

}  // namespace scenes
