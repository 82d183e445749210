/*
 * Copies and fills rectangles through device contexts. Both calls hand the wanted area to claim,
 * which clips it, marks it as changed and calls back for each part to draw.
 */
#include <windows.h>

#include "win32/impl/DeviceContext.h"
#include "win32/impl/System.h"

using namespace win32;

BOOL GdiFlush() {
    return TRUE;
}

BOOL BitBlt(HDC targetHandle, int x, int y, int width, int height, HDC sourceHandle, int sourceX,
            int sourceY, DWORD operation) {
    const DeviceContext* target = findContext(targetHandle);
    const DeviceContext* source = findContext(sourceHandle);
    if (!target || !source) return FALSE;
    if (operation != SRCCOPY) return fail(ERROR_INVALID_PARAMETER);

    // Only what the source has and the target allows is copied.
    const std::int64_t dx = std::int64_t{x} - sourceX;
    // The offset leads from source to target: x 10 and sourceX 30 give -20, so target column 10
    // reads source column 30. In 64 bits the difference cannot overflow.
    const std::int64_t dy = std::int64_t{y} - sourceY;
    const RECT available = shifted(source->surface().area(), dx, dy);
    target->claim(intersection(rectAt(x, y, width, height), available), [&](const RECT& area) {
        target->surface().copy(area, source->surface(),
                               {saturate(area.left - dx), saturate(area.top - dy)});
    });
    return TRUE;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
    const DeviceContext* context = findContext(handle);
    const Brush* brush = findObject<Brush>(brushHandle);
    if (!context || !brush) return FALSE;
    context->claim(*rect, [&](const RECT& area) { context->surface().fill(area, brush->colour); });
    return TRUE;
}
