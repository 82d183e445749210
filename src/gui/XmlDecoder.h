#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace fenwix {

/// How many bytes of replacement text one document may have the reader look at. A few nested
/// entities can otherwise expand to gigabytes.
constexpr std::size_t kXmlExpansionLimit = std::size_t{1} << 20;

/// Where a piece of text stands, which decides how it is decoded.
enum class XmlTextMode {
    Content,
    CDataAttribute,
    /// An attribute declared with another type than CDATA: its spaces are collapsed.
    TokenAttribute,
    EntityValue,
    CDataSection,
};

/// General entities are referred to as `&name;`, and those of the DTD itself as `%name;`.
enum class XmlEntityKind : char { General = '&', Parameter = '%' };

/// Holds one document's entities and resolves the references to them. Its operations take views
/// into the text being parsed, and throw XmlError.
class XmlDecoder {
public:
    /// Starts with the five predefined entities.
    XmlDecoder();

    /// The first declaration of a name holds.
    void declareEntity(XmlEntityKind kind, std::string_view name, std::string_view rawValue);

    /// Normalises line ends and resolves references; one that names nothing stays as written.
    std::string decode(std::string_view raw, XmlTextMode mode);

private:
    using Entities = std::map<std::string, std::string, std::less<>>;

    Entities& entitiesOf(XmlEntityKind kind);
    const std::string* replacementOf(XmlEntityKind kind, std::string_view name, const char* place);
    bool leadsTo(XmlEntityKind kind, std::string_view value, std::string_view name);

    Entities generalEntities;
    Entities parameterEntities;
    std::size_t expandedBytes = 0;
};

/// Converts text that starts with a UTF-16 byte order mark; an odd last byte is dropped.
std::string utf16ToUtf8(std::string_view bytes);

}  // namespace fenwix
