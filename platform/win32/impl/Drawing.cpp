#include <windows.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "win32/impl/DeviceContext.h"
#include "win32/impl/System.h"

using namespace win32;

namespace {

/// The length in pixels of a dotted pen's dots, and of its gaps.
constexpr int kDotLength = 3;

/// A copy or blend, cut down to what the source has and the target allows.
struct Transfer {
    RECT target;
    POINT from;
};

Transfer clipTransfer(const DeviceContext& target, const RECT& area, const Surface& source,
                      POINT from) {
    const std::int64_t dx = std::int64_t{area.left} - from.x;
    const std::int64_t dy = std::int64_t{area.top} - from.y;
    const RECT claimed = target.claim(intersection(area, shifted(source.area(), dx, dy)));
    return {claimed, {saturate(claimed.left - dx), saturate(claimed.top - dy)}};
}

POINT transposed(POINT point) {
    return {point.y, point.x};
}

/// Steps along the line's longer axis, and only over the stretch of it that can touch `area`.
void drawLine(Surface& surface, const RECT& area, const Pen& pen, POINT from, POINT to) {
    const auto distance = [](LONG first, LONG second) {
        return std::abs(std::int64_t{second} - first);
    };
    const bool isSteep = distance(from.y, to.y) > distance(from.x, to.x);
    if (isSteep) {
        from = transposed(from);
        to = transposed(to);
    }
    const std::int64_t length = distance(from.x, to.x);
    const int first = (isSteep ? area.top : area.left) - pen.width;
    const int last = (isSteep ? area.bottom : area.right) + pen.width;

    for (int along = std::max(first, std::min(from.x, to.x));
         along <= std::min(last, std::max(from.x, to.x)); ++along) {
        const std::int64_t step = distance(from.x, along);
        if (step == length || (pen.isDotted && step / kDotLength % 2 == 1)) continue;

        const double rise = (static_cast<double>(to.y) - from.y) * step / length;
        POINT centre{along, saturate(from.y + std::llround(rise))};
        if (isSteep) centre = transposed(centre);
        const RECT nib = rectAt(centre.x, centre.y, pen.width, pen.width);
        surface.fill(intersection(shifted(nib, -pen.width / 2, -pen.width / 2), area), pen.colour);
    }
}

}  // namespace

BOOL GdiFlush() {
    return TRUE;
}

BOOL BitBlt(HDC targetHandle, int x, int y, int width, int height, HDC sourceHandle, int sourceX,
            int sourceY, DWORD operation) {
    const DeviceContext* target = findContext(targetHandle);
    const DeviceContext* source = findContext(sourceHandle);
    if (!target || !source) return FALSE;
    if (operation != SRCCOPY) return fail(ERROR_INVALID_PARAMETER);

    const Transfer transfer =
        clipTransfer(*target, rectAt(x, y, width, height), source->surface(), {sourceX, sourceY});
    target->surface().copy(transfer.target, source->surface(), transfer.from);
    return TRUE;
}

BOOL AlphaBlend(HDC targetHandle, int x, int y, int width, int height, HDC sourceHandle,
                int sourceX, int sourceY, int sourceWidth, int sourceHeight, BLENDFUNCTION blend) {
    const DeviceContext* target = findContext(targetHandle);
    const DeviceContext* source = findContext(sourceHandle);
    if (!target || !source) return FALSE;
    if (width != sourceWidth || height != sourceHeight || width < 0 || height < 0 ||
        !contains(source->surface().area(), rectAt(sourceX, sourceY, width, height))) {
        return fail(ERROR_INVALID_PARAMETER);
    }

    const Transfer transfer =
        clipTransfer(*target, rectAt(x, y, width, height), source->surface(), {sourceX, sourceY});
    target->surface().blend(transfer.target, source->surface(), transfer.from,
                            blend.SourceConstantAlpha, blend.AlphaFormat == AC_SRC_ALPHA);
    return TRUE;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
    const DeviceContext* context = findContext(handle);
    const Brush* brush = findObject<Brush>(brushHandle);
    if (!context || !brush) return FALSE;
    context->surface().fill(context->claim(*rect), brush->colour);
    return TRUE;
}

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
    DeviceContext* context = findContext(handle);
    if (!context) return FALSE;
    if (previous) *previous = context->state.penPosition;
    context->state.penPosition = {x, y};
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
    DeviceContext* context = findContext(handle);
    const Pen* pen = context ? context->selected<Pen>() : nullptr;
    if (!pen) return FALSE;

    const POINT from = std::exchange(context->state.penPosition, {x, y});
    const RECT reach{-pen->width, -pen->width, pen->width, pen->width};
    const RECT area =
        context->claim(boundingBox(shifted(reach, from.x, from.y), shifted(reach, x, y)));
    drawLine(context->surface(), area, *pen, from, {x, y});
    return TRUE;
}
