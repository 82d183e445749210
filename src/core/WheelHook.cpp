#include "core/WheelHook.h"

namespace fenwix {

bool useWheelHook = true;

}  // namespace fenwix
