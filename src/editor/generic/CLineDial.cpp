#include "editor/generic/CLineDial.h"

#include <cmath>
#include <numbers>

namespace fenwix {
namespace {

// Angles run clockwise from straight down, where the scale has its gap.
constexpr int kFirstDegree = 45;
constexpr int kSweepDegrees = 270;

struct Ink {
    float grey;
    /// 0 adds the grey to what is there, 255 lays it over.
    float opacity;
};

constexpr Ink kScaleInk{128, 0};
constexpr Ink kPointerInk{255, 255};
constexpr Ink kPointerEdgeInk{64, 0};

/// Puts a point `along` pixels from the centre towards `degrees`, and `across` pixels to the side.
void plot(Canvas& surface, float degrees, int along, int across, Ink ink) {
    const float angle = degrees * std::numbers::pi_v<float> / 180.0f;
    const float sine = std::sin(angle);
    const float cosine = std::cos(angle);
    const CPoint centre(surface.columns() / 2, surface.rows() / 2);
    const float x = centre.x - along * sine + across * cosine;
    const float y = centre.y + along * cosine - across * sine;
    surface.blendPoint(x, y, ink.grey, ink.grey, ink.grey, ink.opacity, ink.opacity, ink.opacity);
}

}  // namespace

CLineDial::CLineDial(CControlListener* listener, const CRect& size, int tag)
    : CKnob(size, listener, tag, nullptr, nullptr), surface(size) {}

bool CLineDial::isTypeOf(std::string_view className) const {
    return className == "CLineDial" || CKnob::isTypeOf(className);
}

std::unique_ptr<CView> CLineDial::newCopy() const {
    return std::make_unique<CLineDial>(*this);
}

void CLineDial::draw(CDrawContext* context) {
    surface.clear();
    drawScale();
    drawPointer();
    surface.draw(context, getViewSize());
    drawHighlight(context, getViewSize());
    setDirty(false);
}

void CLineDial::drawScale() {
    for (int degree = kFirstDegree; degree < kFirstDegree + kSweepDegrees; ++degree) {
        plot(surface, static_cast<float>(degree), radius(), 0, kScaleInk);
    }
}

void CLineDial::drawPointer() {
    const float degrees = kFirstDegree + getFraction() * kSweepDegrees;
    for (int along = 0; along < radius(); ++along) plot(surface, degrees, along, 0, kPointerInk);
    for (int along = 0; along < radius(); ++along) {
        plot(surface, degrees, along, 1, kPointerEdgeInk);
        plot(surface, degrees, along, -1, kPointerEdgeInk);
    }
}

}  // namespace fenwix
