/*
 * Holds what the game asks of its host device in one process-wide state, which setters overwrite
 * and Reset puts back to defaults. Empty model, system and language strings mean "not set" and are
 * replaced when read, the language from the environment. Screen and safe-area changes also raise a
 * counter, so a caller can compare it with an earlier value to learn that its layout is out of
 * date.
 */
#include "engine/core/Device.h"

#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct DeviceState {
  std::string model, system, language;
  bool network = true;
  std::vector<std::string> urls;
  bool handToDesktop = false;
  bool quit = false;
  int width = 720, height = 1280;
  bool safeSet = false;
  Rect safe{};
  bool sleepOff = false;
  int fps = -1;
  int vsync = 1;
};

// Outside the state: a Reset counts as a change too.
unsigned long long layoutChanges = 0;

DeviceState& S() {
  static DeviceState s;
  return s;
}

std::string LanguageFromLocale() {
  const char* lang = std::getenv("LANGUAGE");
  // An empty variable counts as unset, so the next one is tried.
  if (!lang || !*lang) lang = std::getenv("LC_ALL");
  if (!lang || !*lang) lang = std::getenv("LANG");
  std::string l = lang ? lang : "";
  struct Pair { const char* prefix; const char* name; };
  // The first matching prefix wins, so the longer Chinese entries must precede "zh": "zh_TW.UTF-8"
  // gives ChineseTraditional, "zh_CN.UTF-8" ChineseSimplified. A locale such as "C" matches none
  // and falls to English.
  static const Pair kNames[] = {{"ko", "Korean"}, {"ja", "Japanese"}, {"zh_TW", "ChineseTraditional"},
                                {"zh_HK", "ChineseTraditional"}, {"zh", "ChineseSimplified"},
                                {"de", "German"}, {"fr", "French"}, {"es", "Spanish"}, {"it", "Italian"},
                                {"pt", "Portuguese"}, {"ru", "Russian"}, {"vi", "Vietnamese"},
                                {"th", "Thai"}, {"id", "Indonesian"}, {"tr", "Turkish"}, {"ar", "Arabic"},
                                {"en", "English"}};
  for (auto& p : kNames)
    if (l.rfind(p.prefix, 0) == 0) return p.name;
  return "English";
}

}  // namespace

std::string Device::Model() { return S().model.empty() ? "Desktop" : S().model; }
std::string Device::SystemName() { return S().system.empty() ? "Linux" : S().system; }
std::string Device::Language() { return S().language.empty() ? LanguageFromLocale() : S().language; }
void Device::SetModel(const std::string& v) { S().model = v; }
void Device::SetSystemName(const std::string& v) { S().system = v; }
void Device::SetLanguage(const std::string& v) { S().language = v; }
bool Device::NetworkReachable() { return S().network; }
void Device::SetNetworkReachable(bool v) { S().network = v; }

void Device::OpenURL(const std::string& url) {
  // Recorded before the checks below, so OpenedUrls also lists links that are never handed to the
  // desktop.
  S().urls.push_back(url);
  Log::Info("open link: ", url);
  if (!S().handToDesktop) return;
  // Only well-formed web links go to the desktop, and never through a shell.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("mailto:", 0) != 0) return;
  if (url.find_first_of("\"'`$\\\n\r") != std::string::npos) return;
  pid_t pid = fork();
  if (pid == 0) {
    execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
    // Reached when the launch fails. _exit ends the child at once, without running the exit
    // handlers or flushing the stream buffers it copied from the game.
    _exit(127);
  }
}
std::vector<std::string> Device::OpenedUrls() { return S().urls; }
void Device::SetHandUrlsToDesktop(bool v) { S().handToDesktop = v; }
void Device::Quit() { S().quit = true; }
bool Device::QuitRequested() { return S().quit; }
void Device::ClearQuit() { S().quit = false; }
int Device::ScreenWidth() { return S().width; }
int Device::ScreenHeight() { return S().height; }
void Device::SetScreenSize(int w, int h) {
  // At least one pixel each way, so code that divides by the screen size does not meet zero.
  S().width = w > 0 ? w : 1;
  S().height = h > 0 ? h : 1;
  ++layoutChanges;
}
Rect Device::SafeArea() {
  // Until one is set, the safe area follows the screen size; a set one stays as given through
  // later size changes, until Reset.
  if (S().safeSet) return S().safe;
  return {0, 0, float(S().width), float(S().height)};
}
void Device::SetSafeArea(Rect r) {
  S().safe = r;
  S().safeSet = true;
  ++layoutChanges;
}
unsigned long long Device::LayoutChanges() { return layoutChanges; }
bool Device::SleepTimeoutDisabled() { return S().sleepOff; }
void Device::SetSleepTimeoutDisabled(bool v) { S().sleepOff = v; }
int Device::TargetFrameRate() { return S().fps; }
void Device::SetTargetFrameRate(int fps) { S().fps = fps; }
int Device::VSyncCount() { return S().vsync; }
void Device::SetVSyncCount(int n) { S().vsync = n; }
void Device::Reset() {
  // Also forgets the opened links, a pending quit and the desktop switch.
  S() = DeviceState{};
  ++layoutChanges;
}

}  // namespace engine
