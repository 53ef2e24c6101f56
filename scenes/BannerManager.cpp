/*
 * Shows one title from the shipped list and opens its page on a press. Build loads the list and
 * sets the image and label that Start needs; Start picks once and either fills the banner or hides
 * it, and OnClickBanner uses that pick. The pick is kept as an index into otherGames, so the list
 * must not be changed after Start.
 */
#include "scenes/BannerManager.h"

#include "engine/core/Device.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "scenes/PopupPanel.h"
#include "services/FirebaseManager.h"

namespace scenes {

using engine::GameObject;
using engine::Json;

std::optional<size_t> BannerManager::Pick(const std::vector<OtherGame>& games) {
  if (games.empty()) return std::nullopt;
  const int n = static_cast<int>(games.size());
  // A hidden title drawn is simply drawn over, so the showable ones keep equal chances. The same
  // entry can come up again, so a miss is possible but rare: with one showable title of two it
  // takes 101 misses in a row.
  for (int i = 0; i < kDraws; ++i) {
    // The visual stream: which banner shows must never change the next deal.
    const size_t at = static_cast<size_t>(engine::Random::Visual().Range(0, n));
    if (games[at].isShow) return at;
  }
  return std::nullopt;
}

void BannerManager::Start() {
  picked_ = Pick(otherGames);
  if (!picked_) {
    gameObject().SetActive(false);
    return;
  }
  if (engine::ui::UIImage* image = bannerImage.Get()) image->sprite = otherGames[*picked_].sprite;
  if (engine::ui::UIText* title = titleText.Get()) title->text = otherGames[*picked_].title;
}

void BannerManager::OnClickBanner() {
  const OtherGame* game = otherGame();
  // Without a pick the press ends here, before the event is logged.
  if (!game) return;
  services::FirebaseManager::GetInstance()->FirebaseLogEvent("GameCrossBanner");
  engine::Device::OpenURL(game->address_aos);
}

std::vector<OtherGame> BannerManager::LoadList() {
  auto text = engine::Resources::LoadText(kListFile);
  if (!text) {
    engine::Log::Error(kListFile, ": missing; the cross-promotion banner stays hidden");
    return {};
  }
  return ParseList(*text, kListFile);
}

std::vector<OtherGame> BannerManager::ParseList(const std::string& text, const std::string& source) {
  std::vector<OtherGame> out;
  Json doc = engine::ParseJson(text);
  if (!doc.is_object() || !doc.contains("games") || !doc["games"].is_array()) {
    engine::Log::Error(source, ": \"games\" is not a list; the cross-promotion banner stays hidden");
    return out;
  }
  if (doc["games"].empty()) engine::Log::Error(source, ": \"games\" is empty; the cross-promotion banner stays hidden");
  size_t index = 0;
  for (const Json& e : doc["games"]) {
    // The index moves on before any check, so the log names the entry's place in the file even
    // after others were left out.
    const std::string where = source + ": games[" + std::to_string(index++) + "]";
    if (!e.is_object()) {
      engine::Log::Error(where, " is not an object; left out");
      continue;
    }
    OtherGame g;
    bool ok = true;
    // Clears ok instead of leaving the loop, so one pass logs each bad field of an entry. An empty
    // text counts as missing.
    auto text_of = [&](const char* field, std::string& to) {
      if (e.contains(field) && e[field].is_string() && !e[field].get<std::string>().empty()) {
        to = e[field].get<std::string>();
      } else {
        engine::Log::Error(where, ".", field, " is missing or not a text; left out");
        ok = false;
      }
    };
    text_of("sprite", g.sprite);
    text_of("gameID", g.gameID);
    text_of("title", g.title);
    text_of("address_aos", g.address_aos);
    text_of("address_ios", g.address_ios);
    // Only store pages: a banner must never open a local file or another program.
    if (ok && g.address_aos.rfind("https://", 0) != 0) {
      engine::Log::Error(where, ".address_aos is not an https address; left out");
      ok = false;
    }
    // Needs a real true or false; a 1 or a "true" in quotes leaves the entry out.
    if (!e.contains("isShow") || !e["isShow"].is_boolean()) {
      engine::Log::Error(where, ".isShow is missing or not true/false; left out");
      ok = false;
    } else {
      g.isShow = e["isShow"].get<bool>();
    }
    if (ok) out.push_back(std::move(g));
  }
  return out;
}

BannerManager& BannerManager::Build(GameObject& parent, engine::Vec2 position, engine::Vec2 size) {
  GameObject* g = GameObject::Create("CrossBanner", &parent);
  engine::ui::EnsureRect(*g).Place({0.5f, 0.5f}, size, position);
  auto* image = g->AddComponent<engine::ui::UIImage>();
  auto* banner = g->AddComponent<BannerManager>();
  banner->otherGames = LoadList();
  banner->bannerImage = image;
  // The title takes 60% of the banner's width and half its height: 300 by 100 on a banner of 500
  // by 200.
  engine::ui::UIText& title = PopupPanel::Label(*g, "Title", "", {0, 0}, {size.x * 0.6f, size.y * 0.5f}, 54);
  title.outline = true;
  title.outlineWidth = 3;
  banner->titleText = &title;
  engine::Handle<BannerManager> self(banner);
  g->AddComponent<engine::ui::Button>()->onClick.AddListener([self] {
    if (BannerManager* b = self.Get()) b->OnClickBanner();
  });
  return *banner;
}

}  // namespace scenes
