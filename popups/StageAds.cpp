/*
 * Holds the current facade as a plain pointer: the caller keeps ownership.
 */
#include "popups/StageAds.h"

namespace popups {

namespace {
StageAds* current = nullptr;
}

StageAds* StageAds::Current() { return current; }
void StageAds::Use(StageAds* ads) { current = ads; }

}  // namespace popups
