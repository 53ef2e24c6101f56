// Advertising pictures: the artwork a native-ad panel keeps when no ad has loaded (the maker's
// other title), the local ad network's stand-in advertiser icon and image, and the cross-promotion
// banners of the maker's other titles.
//
// ad.promo.icon ad.promo.image ad.native.icon ad.native.image ad.cross.0 ad.cross.1 ad.cross.2
#pragma once

#include "foundation/pictures/PictureKit.h"

namespace foundation::pictures {

inline constexpr int kCrossBanners = 3;

void RegisterAdPictures(SpriteCatalogue& cat);

}  // namespace foundation::pictures
