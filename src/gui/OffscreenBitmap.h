#pragma once

#include "gui/CDIB.h"

namespace fenwix {

/// A blank bitmap that a widget holds by value, and that is copied along with the widget.
/// It must not be installed as a view's background, which would outlive it.
class OffscreenBitmap : public CDIB {
public:
    OffscreenBitmap(int width, int height) : CDIB(width, height) {}
    explicit OffscreenBitmap(const CRect& size) : CDIB(size.width(), size.height()) {}

    OffscreenBitmap(const OffscreenBitmap& other) : CDIB(other.columns(), other.rows()) {
        copyFrom(other);
    }
};

}  // namespace fenwix
