#pragma once

#include "gui/CDIB.h"

namespace fenwix {

/// The image of that resource number, loaded on first use and shared by every editor in the
/// process. Never null: a missing resource gives a bitmap without pixels. UI thread.
CDIB* getCachedBitmap(int resourceNumber);

/// Lets go of every cached image. The last editor calls this once its views are gone.
void freeBitmapCache();

}  // namespace fenwix
