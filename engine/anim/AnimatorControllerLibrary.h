// Where animators get their controllers: files under assets/anim/<name>.json, read once and
// shared, or controllers registered from code (tests, tools). Also the load-time check that
// every controller is whole and that the clips fire the events the game relies on: a clip that
// forgets an event leaves a wait counter raised and the board locked, so this is checked at
// start-up and in tests rather than discovered in play.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

// An event the game needs: in controller `controller`, the state named `stateOrClip` (or, when
// no state has that name, the clip of that name) must fire `event`. A hook of that name listed
// on the state counts as well, since hooks stand in for events on some states.
struct RequiredAnimEvent {
  std::string controller;
  std::string stateOrClip;
  std::string event;
};

class AnimatorControllerLibrary {
 public:
  // The controller of that name: registered, or read from assets/anim/<name>.json. Null, with an
  // error line, when it is missing or unreadable; problems inside a readable file are logged as
  // warnings and the rest of it plays.
  static std::shared_ptr<const AnimatorController> Load(const std::string& name);
  static void Register(const std::string& name, std::shared_ptr<const AnimatorController> controller);
  // Reads every controller file not read yet that reads without a problem (one with problems is
  // left to its first use, which reports them), so that the first play of a stage does not
  // stop to read its clips.
  static void LoadAll();
  // Forgets cached and registered controllers (files are read again on next use).
  static void Clear();
  // Names of the controller files under assets/anim, sorted.
  static std::vector<std::string> FileNames();

  // Reads every controller file afresh and answers its problems, plus unknown state hooks and
  // each required event that is missing; every problem is also logged as an error.
  static std::vector<std::string> Validate(const std::vector<RequiredAnimEvent>& required = {});
};

}  // namespace engine
