#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "gui/XmlDtd.h"
#include "gui/XmlNode.h"

namespace fenwix {

constexpr std::size_t kMaxXmlErrorLength = 127;

/// A parsed text. It is its own root element, and frees the whole tree when it goes.
struct XmlDocument : XmlNode {
    XmlDocument() = default;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    /// "[error near line N]: ...", or empty when the whole text was read.
    std::string error;

    XmlDtd dtd;

    /// Every element below the root. They are held side by side rather than by their parents, so
    /// that freeing a tree of any depth needs no recursion.
    std::deque<XmlNode> descendants;
};

/// Reads UTF-8 text, or UTF-16 text that starts with a byte order mark, without validating it.
/// Never null: reading stops at the first error, and the document then holds the elements read so
/// far. Time and memory are bounded by the length of the text plus kXmlExpansionLimit. Any thread.
std::unique_ptr<XmlDocument> xmlParse(std::string_view text);

}  // namespace fenwix
