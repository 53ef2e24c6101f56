// The intro panel that covers the main scene when the game has just started: the title and the
// Play button. On the first run it picks the interface language from the device's. It closes by
// itself after a short showing (or at once when Play is tapped), and the end of its closing clip
// starts the opening popup chain. Once Play has been tapped in this run, later visits of the
// main scene find it hidden at once.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace scenes {

class IntroController : public engine::Component {
 public:
  static constexpr const char* kController = "Intro";
  static constexpr float kPlayDelay = 0.1f;

  bool _isFirst = false;
  bool _openStart = false;
  bool _onClickButton = false;

  // The language the intro stores for a device language when none is stored yet; 0 for a
  // language it leaves to the player (or that it does not offer here).
  static int LanguageForDevice(const std::string& deviceLanguage);

  void OnClickPlay();
  void OffActive();

  void Start() override;
  void Update() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

 private:
  engine::Routine Play();
  void PlayMainMusic();
};

}  // namespace scenes
