#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace fenwix {

enum JsonType : int {
    kJsonFalse,
    kJsonTrue,
    kJsonNull,
    kJsonNumber,
    kJsonString,
    kJsonArray,
    kJsonObject,
};

struct JsonNode;

/// Owns a node, its subtree and the siblings that follow it.
using JsonPtr = std::unique_ptr<JsonNode>;

/// One value of a JSON document. Read the fields freely; link nodes only with jsonAppend and
/// jsonAddMember. A document is used by one thread at a time.
struct JsonNode {
    explicit JsonNode(JsonType type) : type(type) {}
    ~JsonNode();

    JsonPtr next;
    JsonNode* prev = nullptr;
    JsonPtr child;  ///< The first element or member.
    JsonNode* lastChild = nullptr;

    JsonType type;
    int intValue = 0;  ///< A number, truncated and saturated; 1 for a parsed true.
    double numberValue = 0.0;
    std::string stringValue;  ///< UTF-8, without NUL characters.
    std::string key;          ///< Empty unless the node is a member of an object.
};

/// The deepest nesting of arrays and objects that jsonParse accepts.
inline constexpr int kJsonMaxDepth = 256;

/// The most memory that jsonParse may build one document in: its nodes and its texts, in bytes.
/// Every node costs far more than the few characters that may write it, so the length of the text
/// alone bounds nothing. A whole bank takes about a megabyte.
inline constexpr std::size_t kJsonMaxParsedBytes = 8 * 1024 * 1024;

/// Reads the first value of `text`, which ends at its first NUL; whatever follows that value is
/// ignored. Null when the text is not accepted, or when its document would take more than
/// kJsonMaxParsedBytes or memory runs out.
JsonPtr jsonParse(std::string_view text);

/// The text of a node, the same in every locale; empty for a null node or an unknown type.
/// Fractions get six decimals, and a number that is not finite is printed as null.
std::string jsonPrintValue(const JsonNode* node, int depth, bool formatted);
std::string jsonPrintFormatted(const JsonNode* node);
std::string jsonPrintCompact(const JsonNode* node);

JsonPtr jsonNewObject();
JsonPtr jsonNewArray();
JsonPtr jsonNewString(std::string_view text);
JsonPtr jsonNewNumber(double value);
JsonPtr jsonNewBool(bool flag);

/// Releases all that `node` owns without recursion, however long or deep it is. Every JsonPtr does
/// this by itself when it goes.
void jsonFree(JsonPtr node);

/// Link `item` in last, in constant time, and answer where it now lives. A null item is ignored,
/// and a member does not replace an earlier one of the same key.
JsonNode* jsonAppend(JsonNode* array, JsonPtr item);
JsonNode* jsonAddMember(JsonNode* object, std::string_view key, JsonPtr item);

/// The first member with this key, in any letter case. Null when there is none, or when `object`
/// is null or no object, so that lookups can be chained.
JsonNode* jsonMember(const JsonNode* object, const char* key);

/// The number of elements or members; 0 for null.
int jsonCount(const JsonNode* container);

/// The element or member at `position`: null past the end, the first for a negative position.
JsonNode* jsonItemAt(const JsonNode* container, int position);

/// Orders two keys like strcmp, ignoring the case of ASCII letters. Null equals only null.
int jsonKeyCompare(const char* a, const char* b);

}  // namespace fenwix
