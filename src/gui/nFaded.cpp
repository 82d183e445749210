#include "gui/nFaded.h"

#include "gui/CDIB.h"

namespace fenwix {
namespace {

/// The fade ends level with the graph's plot, above the overview strip.
constexpr int kBlackRows = 19;

}  // namespace

nFaded::nFaded(const CRect& size, int tag) : nPage(size, tag, 0) {
    makeFade();
}

void nFaded::setViewSize(const CRect& rect, bool invalid) {
    nPage::setViewSize(rect, invalid);
    makeFade();
}

void nFaded::makeFade() {
    const Ref<CDIB> fade = makeRef<CDIB>(getWidth(), getHeight());
    fade->fillFade(getHeight() - kBlackRows);
    nPage::setBackground(fade.get());
}

}  // namespace fenwix
