/*
 * Turns a flat list of dotted picture names into per-id tables and answers picture lookups by
 * scanning them. FillFromCatalogue sorts the block and mission names through ordered maps before
 * appending to the tables, so it must run before the getters can find catalogue pictures. Both
 * GetSpriteOrNull overloads pick the entry and leave colour and hp to Lookup. The pointers handed
 * out refer into the tables' vectors, so a later fill can invalidate them.
 */
#include "foundation/SpriteContainer.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>

namespace foundation {
namespace {

const Sprite* Lookup(const std::vector<HpColorMatrix>& colors, blocks::EColor color, int hp) {
  if (hp >= 1) {
    // An entry of the right colour but too short for hp is passed over. With two pictures, hp 2
    // reads hp[1], while hp 3 ends at the fallback below.
    for (const HpColorMatrix& m : colors)
      if (m.color == color && static_cast<int>(m.hp.size()) >= hp) {
        const Sprite& s = m.hp[hp - 1];
        // A slot that exists but is empty gives null at once, without the fallback.
        return s.empty() ? nullptr : &s;
      }
  }
  // A colour the entry lacks, an hp past its pictures or an hp of 0 or less.
  if (colors.empty() || colors.front().hp.empty() || colors.front().hp.front().empty()) return nullptr;
  return &colors.front().hp.front();
}

// The parts are views into s, so its text must outlive them. Even an empty name yields one part,
// so parts[0] exists.
std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t dot = s.find('.', start);
    parts.push_back(s.substr(start, dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

std::optional<blocks::EColor> ColorFromName(std::string_view name) {
  for (int c = 0; c <= 6; ++c)
    if (blocks::ToString(static_cast<blocks::EColor>(c)) == name) return static_cast<blocks::EColor>(c);
  return std::nullopt;
}

}  // namespace

const Sprite* SpriteContainer::GetSpriteOrNull(blocks::EID _id, blocks::EColor _color, int _hp) const {
  // The first entry of the id decides, even when its answer is null.
  for (const BlockSpriteInfo& e : list)
    if (e.id == _id) return Lookup(e.colors, _color, _hp);
  return nullptr;
}

const Sprite* SpriteContainer::GetSpriteOrNull(ExceptionList exception, blocks::EColor _color, int _hp) const {
  for (const ExceptionSpriteInfo& e : exceptions)
    if (e.Examples == exception) return Lookup(e.colors, _color, _hp);
  return nullptr;
}

std::vector<HpColorMatrix> SpriteContainer::GetCountOfContainer(blocks::EID _id) const {
  std::vector<HpColorMatrix> out;
  for (const BlockSpriteInfo& e : list)
    if (e.id == _id) out.insert(out.end(), e.colors.begin(), e.colors.end());
  return out;
}

std::vector<HpColorMatrix> SpriteContainer::GetCountOfContainer(ExceptionList exception) const {
  std::vector<HpColorMatrix> out;
  for (const ExceptionSpriteInfo& e : exceptions)
    if (e.Examples == exception) out.insert(out.end(), e.colors.begin(), e.colors.end());
  return out;
}

const Sprite* SpriteContainer::GetMissionImage(blocks::EID iD) const {
  for (auto it = MissionImages.rbegin(); it != MissionImages.rend(); ++it)
    if (it->eID == iD) {
      if (!it->MissionSprite.empty()) return &it->MissionSprite;
      // An empty last icon ends the search: older icons of the id are not tried.
      break;
    }
  return GetSpriteOrNull(iD, blocks::EColor::RED, 1);
}

const Sprite* SpriteContainer::GetWorldMapObjectImageOrNull(const std::string& name) const {
  for (auto it = worldMapObjectSprite.rbegin(); it != worldMapObjectSprite.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

const Sprite* SpriteContainer::GetTileSprite(int num) const {
  if (tileSprites.empty()) return nullptr;
  // Keeps negative sums in range: -3 % 2 is -1, which becomes 1.
  size_t i = static_cast<size_t>(((num % 2) + 2) % 2);
  if (i >= tileSprites.size() || tileSprites[i].empty()) return nullptr;
  return &tileSprites[i];
}

void SpriteContainer::FillFromCatalogue(const std::vector<std::string>& names) {
  // id -> colour -> hp -> name, so pictures registered in any order land in hp order.
  std::map<int, std::map<int, std::map<int, std::string>>> blockPictures;
  std::map<int, std::pair<int, std::string>> missionPictures;  // id -> (colour rank, name)
  Sprite even, odd;
  for (const std::string& name : names) {
    std::vector<std::string_view> parts = Split(name);
    if (parts[0] == "block" && parts.size() == 4) {
      auto id = blocks::EIDFromName(parts[1]);
      auto color = ColorFromName(parts[2]);
      int hp = 0;
      auto [end, ec] = std::from_chars(parts[3].data(), parts[3].data() + parts[3].size(), hp);
      // The end check refuses trailing text such as "2x"; ec catches an empty or overflowing
      // number.
      if (!id || !color || ec != std::errc() || end != parts[3].data() + parts[3].size() || hp < 1 || hp > 99)
        continue;
      blockPictures[static_cast<int>(*id)][static_cast<int>(*color)][hp] = name;
    } else if (parts[0] == "mission" && parts.size() == 3) {
      auto id = blocks::EIDFromName(parts[1]);
      auto color = ColorFromName(parts[2]);
      if (!id || !color) continue;
      // A colourless icon stands for the id; otherwise its first colour does.
      int rank = *color == blocks::EColor::NONE ? -1 : static_cast<int>(*color);
      auto it = missionPictures.find(static_cast<int>(*id));
      // The lowest rank wins whatever the order of the names: 3, then -1, then 0 leaves -1.
      if (it == missionPictures.end() || rank < it->second.first) missionPictures[static_cast<int>(*id)] = {rank, name};
    } else if (name == "cell.light") {
      even.name = name;
    } else if (name == "cell.dark") {
      odd.name = name;
    } else if (parts[0] == "worldmap" && parts.size() >= 2) {
      // The full name is stored, so lookups must include the "worldmap." prefix.
      worldMapObjectSprite.push_back({name});
    }
  }
  for (auto& [id, colors] : blockPictures) {
    BlockSpriteInfo info;
    info.id = static_cast<blocks::EID>(id);
    // Colours come in ascending value, so the lowest one with pictures becomes Lookup's fallback.
    for (auto& [color, pictures] : colors) {
      HpColorMatrix m;
      m.color = static_cast<blocks::EColor>(color);
      // hp pictures are consecutive from 1; a gap ends the list.
      for (int hp = 1; pictures.count(hp); ++hp) m.hp.push_back({pictures[hp]});
      // Pictures 1, 2 and 4 keep two; without picture 1 the colour is dropped.
      if (!m.hp.empty()) info.colors.push_back(std::move(m));
    }
    if (!info.colors.empty()) list.push_back(std::move(info));
  }
  for (auto& [id, picture] : missionPictures) MissionImages.push_back({static_cast<blocks::EID>(id), {picture.second}});
  // Both slots are written even if one is empty, so odd cells stay at index 1.
  if (!even.empty() || !odd.empty()) tileSprites = {even, odd};
}

}  // namespace foundation
