// The current scene's popup host as the services reach it: the coin-gain popup after a coin grant,
// the one-line message of a cloud-save outcome, and closing the popup on top. The scene flow
// installs the finder (the host is found by its object name "PopupManager"); a scene without a
// host answers null, and the services then grant and save without showing anything.
#pragma once

#include <functional>

namespace services {

class PopupHost {
 public:
  virtual ~PopupHost() = default;
  virtual void GetCoin(int amount) = 0;
  // Message kinds: 0 saved, 1 loaded, 2 save failed, 3 load failed, 9 purchase refused (and the
  // host's others).
  virtual void CallTextLog(int kind) = 0;
  static constexpr int kPurchaseFailed = 9;
  // The waiting spinner, when it is the host's last child; an answer that comes after the
  // spinner gave up closes nothing else.
  virtual void CloseTopPopup() = 0;

  using Finder = std::function<PopupHost*()>;
  static void InstallFinder(Finder finder) { FinderSlot() = std::move(finder); }
  static PopupHost* Find() { return FinderSlot() ? FinderSlot()() : nullptr; }

 private:
  static Finder& FinderSlot() {
    static Finder finder;
    return finder;
  }
};

}  // namespace services
