#pragma once

#include <memory>
#include <string_view>

#include "gui/CDIB.h"
#include "gui/XmlNode.h"
#include "vstgui/CControl.h"
#include "vstgui/CViewContainer.h"

namespace fenwix {

/// One element of a layout, with what every kind of view reads from it.
struct LayoutElement {
    /// Compares without regard to letter case.
    bool isNamed(std::string_view wanted) const;

    std::string_view name;
    /// From "x", "y", "width" and "height", in the parent's coordinates.
    CRect size;
    CControlListener* listener;
    /// The number that "tag" names in the parameter-name table, or -1.
    int tag;
    CFrame* frame;
    /// From "xoff" and "yoff".
    CPoint offset;
    /// From "offsetx" and "offsety".
    CPoint handleOffset;
    const XmlAttributes& attributes;
};

/// Builds views from the elements of an XML layout. It knows the toolkit's standard controls by
/// their class names; an editor derives from it to add its own. UI thread.
///
/// Attribute names ignore letter case, and a missing attribute reads as null, 0 or false.
class ControlFactory {
public:
    virtual ~ControlFactory() = default;

    /// Builds `first`, which may be null, and its later siblings with all their descendants, in
    /// document order, and adds them to `parent`. An element that nobody knows is left out along
    /// with its children.
    virtual void createControls(const XmlNode* first, CFrame* frame, CViewContainer* parent,
                                CControlListener* listener);

    /// Asked for every element that is not a standard one. Null for an unknown one.
    virtual std::unique_ptr<CView> createCustomControl(const LayoutElement& element);

    /// The value, quoted or not, which lives as long as `attributes`.
    virtual const char* findAttribute(const XmlAttributes& attributes, std::string_view name) const;

    virtual const char* getStringAttribute(const XmlAttributes& attributes,
                                           std::string_view name) const;
    virtual int getIntAttribute(const XmlAttributes& attributes, std::string_view name) const;
    virtual int getHexAttribute(const XmlAttributes& attributes, std::string_view name) const;

    /// "true" or "false" in any letter case, or else a number.
    virtual bool getBoolAttribute(const XmlAttributes& attributes, std::string_view name) const;

    /// The cached image whose resource number the attribute gives; null for number 0.
    virtual CBitmap* getBitmapAttribute(const XmlAttributes& attributes,
                                        std::string_view name) const;
    virtual CDIB* getDIBAttribute(const XmlAttributes& attributes, std::string_view name) const;

    /// The same, from a node's attributes.
    virtual const char* getStringAttribute(const XmlNode& node, std::string_view name) const;
    virtual int getIntAttribute(const XmlNode& node, std::string_view name) const;
    virtual int getHexAttribute(const XmlNode& node, std::string_view name) const;
    virtual bool getBoolAttribute(const XmlNode& node, std::string_view name) const;
    virtual CBitmap* getBitmapAttribute(const XmlNode& node, std::string_view name) const;
    virtual CDIB* getDIBAttribute(const XmlNode& node, std::string_view name) const;

private:
    void createControl(const XmlNode& node, CFrame* frame, CViewContainer* parent,
                       CControlListener* listener);
    LayoutElement describe(const XmlNode& node, CFrame* frame, CControlListener* listener) const;
};

}  // namespace fenwix
