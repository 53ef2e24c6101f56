/*
 * Fill rebuilds both tables from one list, so each size gets a sprite at the same index; the
 * lookups check their own table's length, since both vectors are public and may differ.
 */
#include "foundation/TabletContainer.h"

#include <string>

namespace foundation {

const Sprite* TabletContainer::GetSprite(int num) const {
  if (num < 0 || num >= static_cast<int>(sprites.size()) || sprites[num].empty()) return nullptr;
  return &sprites[num];
}

TabletSize TabletContainer::GetSize(int num) const {
  if (num < 0 || num >= static_cast<int>(size.size())) return {};
  return size[num];
}

void TabletContainer::Fill(const std::vector<TabletSize>& sizes) {
  size = sizes;
  sprites.clear();
  for (size_t i = 0; i < sizes.size(); ++i) sprites.push_back({"tablet." + std::to_string(i)});
}

}  // namespace foundation
