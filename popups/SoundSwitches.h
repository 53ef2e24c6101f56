// What the music and sound-effect switches of the settings and the pause do: store the choice
// and apply it at once (the music at its own volume, every effect source at full or none).
#pragma once

namespace popups {

class SoundSwitches {
 public:
  static constexpr float kMusicVolume = 0.4f;
  static void Music(bool on);
  static void Effects(bool on);
};

}  // namespace popups
