/*
 * Keeps a process-wide map of shared bitmaps, filled on request and emptied all at once.
 */
#include "gui/BitmapCache.h"

#include <map>

namespace fenwix {
namespace {

std::map<int, Ref<CDIB>> gCachedBitmaps;

}  // namespace

CDIB* getCachedBitmap(int resourceNumber) {
    // Indexing adds an empty reference for a new number, which the next line fills.
    Ref<CDIB>& bitmap = gCachedBitmaps[resourceNumber];
    if (!bitmap) bitmap = makeRef<CDIB>(resourceNumber);
    return bitmap.get();
}

void freeBitmapCache() {
    gCachedBitmaps.clear();
}

}  // namespace fenwix
