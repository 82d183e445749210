#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "gui/XmlCursor.h"
#include "gui/XmlDecoder.h"

namespace fenwix {

struct XmlAttributeDeclaration {
    /// Only recorded: defaults are not added to elements.
    std::optional<std::string> defaultValue;
    XmlTextMode mode = XmlTextMode::CDataAttribute;
};

/// One element's declared attributes, by name.
using XmlAttributeDeclarations = std::map<std::string, XmlAttributeDeclaration, std::less<>>;

/// What a document declares about itself: its entities, the types of its attributes, and whether
/// it stands alone.
class XmlDtd {
public:
    /// Takes in the declarations between a DOCTYPE's brackets. Throws XmlError.
    void readInternalSubset(std::string_view subset);

    /// Takes in what stands between "<?" and "?>". Only the XML declaration means anything.
    void readInstruction(std::string_view instruction);

    /// Null when nothing was declared for the element.
    const XmlAttributeDeclarations* attributesOf(std::string_view element) const;

    XmlDecoder& decoder() { return entities; }

private:
    void readEntity(XmlCursor& cursor);
    bool readAttributeList(XmlCursor& cursor);
    bool readAttributeDeclaration(XmlCursor& cursor, XmlAttributeDeclarations& declarations);

    XmlDecoder entities;
    std::map<std::string, XmlAttributeDeclarations, std::less<>> attributeDeclarations;
    bool standalone = false;
};

}  // namespace fenwix
