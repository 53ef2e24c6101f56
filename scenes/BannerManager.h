// The cross-promotion banner: one of the maker's other titles, picked at random once when the
// banner starts from the titles that may be shown, drawn with its artwork and name; a press
// opens that title's store page. The list ships as CrossPromotion.json. When nothing could be
// picked (an empty list, or no showable title in 101 draws) the banner hides and a press does
// nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace scenes {

struct OtherGame {
  std::string sprite;
  std::string gameID;
  std::string title;
  std::string address_aos;
  std::string address_ios;
  bool isShow = false;
};

class BannerManager : public engine::Component {
 public:
  static constexpr int kDraws = 101;
  static constexpr const char* kListFile = "CrossPromotion.json";

  std::vector<OtherGame> otherGames;
  engine::Handle<engine::ui::UIImage> bannerImage;
  engine::Handle<engine::ui::UIText> titleText;

  void Start() override;
  bool WantsUpdate() const override { return false; }
  void OnClickBanner();

  // The picked title, or nullptr.
  const OtherGame* otherGame() const { return picked_ ? &otherGames[*picked_] : nullptr; }
  // Up to kDraws uniform draws; the first showable entry drawn. Empty when none was found.
  static std::optional<size_t> Pick(const std::vector<OtherGame>& games);

  // The shipped list; a bad entry is left out with a log line naming the file and field.
  static std::vector<OtherGame> LoadList();
  static std::vector<OtherGame> ParseList(const std::string& text, const std::string& source);
  // A banner of `size` under parent at `position`, filled with the shipped list.
  static BannerManager& Build(engine::GameObject& parent, engine::Vec2 position, engine::Vec2 size);

 private:
  std::optional<size_t> picked_;
};

}  // namespace scenes
