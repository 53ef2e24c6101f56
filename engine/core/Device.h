// What the game may ask of the device: model, system, language, network, links, quitting, the
// screen and its safe area. On the desktop these come from the environment or are set by tests
// and the driver; links are recorded, and only handed to the desktop in window mode.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Device {
 public:
  static std::string Model();
  static std::string SystemName();
  // The device language as an English name ("English", "Korean", ...), from LANG or the override.
  static std::string Language();
  static void SetModel(const std::string& v);
  static void SetSystemName(const std::string& v);
  static void SetLanguage(const std::string& v);

  static bool NetworkReachable();
  static void SetNetworkReachable(bool v);

  static void OpenURL(const std::string& url);
  static std::vector<std::string> OpenedUrls();
  static void SetHandUrlsToDesktop(bool v);

  static void Quit();
  static bool QuitRequested();
  static void ClearQuit();

  static int ScreenWidth();
  static int ScreenHeight();
  static void SetScreenSize(int w, int h);
  // In pixels, y up from the bottom as the platform reports it.
  static Rect SafeArea();
  static void SetSafeArea(Rect r);
  // Moves on at every setting of the screen size or the safe area (and at Reset), so that a
  // layout asked every frame can skip its comparisons until one.
  static unsigned long long LayoutChanges();
  static bool SleepTimeoutDisabled();
  static void SetSleepTimeoutDisabled(bool v);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static int VSyncCount();
  static void SetVSyncCount(int n);
  static void Reset();
};

}  // namespace engine
