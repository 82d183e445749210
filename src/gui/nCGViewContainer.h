#pragma once

#include "gui/CDIB.h"
#include "gui/CGViewContainer.h"

namespace fenwix {

/// A container whose background is a copy of what lay under it when it was attached, so that its
/// children find a blank bitmap to grab from even on a page with an image.
class nCGViewContainer : public CGViewContainer {
public:
    nCGViewContainer(const CRect& size, bool hide);

    bool attached(CViewContainer* parent) override;

private:
    Ref<CDIB> ownBackground;
};

}  // namespace fenwix
