#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "protools/HostTypes.h"

class CProcessGroup;

/// A rectangle of the host's plug-in window, with the views inside it. Control thread.
class CPlugInView {
public:
    virtual ~CPlugInView() = default;

    const HostRect& GetBounds() const { return bounds; }
    void SetBounds(const HostRect& newBounds) { bounds = newBounds; }

    /// A view that is not active is not drawn.
    void SetActive(bool isActive) { active = isActive; }

    /// Draws what of this view, and then of those inside it, lies within `area`.
    void Draw(const HostRect& area);

protected:
    virtual void DrawContent(const HostRect& /*area*/) {}

    std::vector<std::unique_ptr<CPlugInView>> children;

private:
    HostRect bounds;
    bool active = true;
};

/// The base of the views that a plug-in registers by name with its group.
class CCustomView : public CPlugInView {};

using CustomViewFactory = std::unique_ptr<CCustomView> (*)();

/// An outermost view whose content is given in code rather than by a resource.
class CNoResourceView : public CPlugInView {
public:
    CNoResourceView(const CProcessGroup& group, HostPoint size);

    /// Makes, keeps and answers the view described by "!Name[arguments]", where Name is a custom
    /// view type of the group. Throws CDAEError for any other description.
    CCustomView& AddViewFromDescription(std::string_view description, HostPoint position,
                                        HostPoint size);

private:
    const CProcessGroup& group;
};
