#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace fenwix {

/// A value is only ever taken from quotes, so `x=0` arrives as the two attributes "x" and "0",
/// both with an empty value.
struct XmlAttribute {
    std::string name;
    std::string value;

    bool operator==(const XmlAttribute&) const = default;
};

/// An element's attributes in source order.
using XmlAttributes = std::vector<XmlAttribute>;

/// One element. Its document owns it and every node that it points to.
struct XmlNode {
    std::string name;
    XmlAttributes attributes;

    /// All the character data directly inside the element, decoded and joined in order.
    std::string text;

    /// Where this element stands within its parent's text.
    std::size_t textOffset = 0;

    /// The next sibling with the same name.
    const XmlNode* nextSameName = nullptr;

    /// On the first sibling of each name: the first sibling of the name that appears next.
    const XmlNode* nextOtherName = nullptr;

    /// The next sibling in document order.
    const XmlNode* nextInOrder = nullptr;

    const XmlNode* firstChild = nullptr;
    const XmlNode* parent = nullptr;
};

}  // namespace fenwix
