#pragma once

#include "gui/nPage.h"

namespace fenwix {

/// A page whose background is the graph's fade from grey to black, made anew for every size.
class nFaded : public nPage {
public:
    nFaded(const CRect& size, int tag);

    void setViewSize(const CRect& rect, bool invalid = true) override;

private:
    void makeFade();
};

}  // namespace fenwix
