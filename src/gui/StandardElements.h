#pragma once

#include <memory>

#include "gui/ControlFactory.h"

namespace fenwix {

/// The toolkit view that the element names, with its attributes read through `factory`; null when
/// it names none.
std::unique_ptr<CView> createStandardElement(const ControlFactory& factory,
                                             const LayoutElement& element);

}  // namespace fenwix
