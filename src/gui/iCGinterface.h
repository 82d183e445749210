#pragma once

#include <memory>
#include <span>

#include "vstgui/CView.h"

namespace fenwix {

/// A container whose children the editor looks through for controls.
class iCGinterface {
public:
    virtual ~iCGinterface() = default;

    /// The children from the first one on; valid until one is added or removed.
    virtual std::span<const std::unique_ptr<CView>> getFirstView() const = 0;
};

}  // namespace fenwix
