/*
 * Fills a catalogue with the pictures of all the groups, then derives the mission icons from the
 * block names it finds there. An icon holds no drawing of its own: when painted, it fetches its
 * block's picture from the same catalogue and shrinks it.
 */
#include "foundation/pictures/GamePictures.h"

#include <algorithm>
#include <map>

#include "foundation/pictures/PictureKit.h"
#include "foundation/pictures/AdPictures.h"
#include "foundation/pictures/BoardPictures.h"
#include "foundation/pictures/CreaturePictures.h"
#include "foundation/pictures/ObstaclePictures.h"
#include "foundation/pictures/PiecePictures.h"
#include "foundation/pictures/TutorialPictures.h"
#include "foundation/pictures/UiPictures.h"
#include "foundation/pictures/WorldMapPictures.h"

namespace foundation {

namespace {

using namespace pictures;

// Each mission icon is its block's top stage, scaled down; for coloured ids one per colour.
void RegisterMissionIcons(SpriteCatalogue& cat) {
  std::map<std::string, std::pair<std::string, int>> top;  // mission name -> (block name, hp)
  std::vector<std::string> order;
  for (const std::string& n : cat.Names()) {
    if (n.rfind("block.", 0) != 0) continue;
    size_t dot = n.rfind('.');
    // For block.BOX.NONE.5 this gives BOX.NONE, and the number after the last dot gives 5.
    std::string stem = n.substr(6, dot - 6);  // <ID>.<COLOR>
    int hp = std::atoi(n.c_str() + dot + 1);
    std::string mission = "mission." + stem;
    auto it = top.find(mission);
    if (it == top.end()) {
      order.push_back(mission);
      // Hit points are compared as numbers, so the order of registration does not matter.
      top[mission] = {n, hp};
    } else if (hp > it->second.second) {
      it->second = {n, hp};
    }
  }
  for (const std::string& m : order) {
    std::string block = top[m].first;
    // The painter keeps a reference to the catalogue, which must therefore outlive it. Registering
    // waits until the names have been walked.
    cat.Register(m, kMissionPixels, kMissionPixels, [&cat, block](Image& img) {
      const Image* src = cat.Get(block);
      if (src) img.Copy(src->Resized(img.width(), img.height()), 0, 0);
    });
  }
}

}  // namespace

void RegisterGamePictures(SpriteCatalogue& catalogue) {
  RegisterPiecePictures(catalogue);
  RegisterObstaclePictures(catalogue);
  RegisterCreaturePictures(catalogue);
  RegisterBoardPictures(catalogue);
  RegisterUiPictures(catalogue);
  RegisterTutorialPictures(catalogue);
  RegisterWorldMapPictures(catalogue);
  RegisterAdPictures(catalogue);
  // Must come last: a block registered after this call would get no icon.
  RegisterMissionIcons(catalogue);
}

}  // namespace foundation
