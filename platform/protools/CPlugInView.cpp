/*
 * Draws a tree of views and builds custom views from text descriptions. Draw narrows the area at
 * each level, so a child is clipped by all its ancestors, and all bounds share one coordinate
 * system.
 */
#include "protools/CPlugInView.h"

#include <algorithm>

#include "protools/CProcessGroup.h"

namespace {

// Position v 10, h 20 with size v 30, h 40 gives top 10, left 20, bottom 40, right 60.
HostRect rectAt(HostPoint position, HostPoint size) {
    return {position.v, position.h, static_cast<std::int16_t>(position.v + size.v),
            static_cast<std::int16_t>(position.h + size.h)};
}

}  // namespace

void CPlugInView::Draw(const HostRect& area) {
    const HostRect visible{std::max(area.top, bounds.top), std::max(area.left, bounds.left),
                           std::min(area.bottom, bounds.bottom),
                           std::min(area.right, bounds.right)};
    // An inactive view hides the views inside it too, since the return comes before the loop over
    // them.
    if (!active || visible.top >= visible.bottom || visible.left >= visible.right) return;
    DrawContent(visible);
    for (const auto& child : children) child->Draw(visible);
}

CNoResourceView::CNoResourceView(const CProcessGroup& group, HostPoint size) : group(group) {
    SetBounds(rectAt({}, size));
}

CCustomView& CNoResourceView::AddViewFromDescription(std::string_view description,
                                                     HostPoint position, HostPoint size) {
    if (!description.starts_with('!')) throw CDAEError(kHostErrorNoView);
    description.remove_prefix(1);
    // "!Dial[3]" asks the group for "Dial". Without a bracket, find answers npos and substr takes
    // all that is left.
    auto view = group.CreateCustomView(description.substr(0, description.find('[')));
    if (!view) throw CDAEError(kHostErrorNoView);

    // The reference is taken before the pointer is moved. It stays good when the vector grows,
    // because the view itself does not move.
    CCustomView& added = *view;
    added.SetBounds(rectAt(position, size));
    children.push_back(std::move(view));
    return added;
}
