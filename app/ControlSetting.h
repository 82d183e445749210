#pragma once

#include <string_view>

#include "protools/hosting/PlugInInstance.h"

namespace fenwix::app {

/// Moves a control as "Band1 Gain=6" says, the value being in the control's own units. Throws
/// UsageError for an unknown control, and for a value that the control cannot take.
void applySetting(protools::PlugInInstance& plugIn, std::string_view setting);

}  // namespace fenwix::app
