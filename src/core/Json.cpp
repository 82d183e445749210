#include "core/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace fenwix {

namespace {

int saturatedInteger(double value) {
    using Limits = std::numeric_limits<int>;
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

int lowerCase(unsigned char character) {
    return character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character;
}

}  // namespace

JsonNode::~JsonNode() {
    jsonFree(std::move(child));
    jsonFree(std::move(next));
}

void jsonFree(JsonPtr node) {
    // Each node's children are spliced into the chain behind it, so that it goes owning nothing.
    while (node) {
        if (node->child) {
            node->lastChild->next = std::move(node->next);
            node->next = std::move(node->child);
        }
        node = std::move(node->next);
    }
}

JsonPtr jsonNewObject() {
    return std::make_unique<JsonNode>(kJsonObject);
}

JsonPtr jsonNewArray() {
    return std::make_unique<JsonNode>(kJsonArray);
}

JsonPtr jsonNewString(std::string_view text) {
    auto node = std::make_unique<JsonNode>(kJsonString);
    node->stringValue = text;
    return node;
}

JsonPtr jsonNewNumber(double value) {
    auto node = std::make_unique<JsonNode>(kJsonNumber);
    node->numberValue = value;
    node->intValue = saturatedInteger(value);
    return node;
}

JsonPtr jsonNewBool(bool flag) {
    return std::make_unique<JsonNode>(flag ? kJsonTrue : kJsonFalse);
}

JsonNode* jsonAppend(JsonNode* array, JsonPtr item) {
    if (!array || !item) return nullptr;

    item->prev = std::exchange(array->lastChild, item.get());
    JsonPtr& link = item->prev ? item->prev->next : array->child;
    link = std::move(item);
    return link.get();
}

JsonNode* jsonAddMember(JsonNode* object, std::string_view key, JsonPtr item) {
    if (item) item->key = key;
    return jsonAppend(object, std::move(item));
}

JsonNode* jsonMember(const JsonNode* object, const char* key) {
    if (!object || object->type != kJsonObject) return nullptr;

    JsonNode* member = object->child.get();
    while (member && jsonKeyCompare(member->key.c_str(), key) != 0) member = member->next.get();
    return member;
}

int jsonCount(const JsonNode* container) {
    int count = 0;
    for (const JsonNode* item = jsonItemAt(container, 0); item; item = item->next.get()) ++count;
    return count;
}

JsonNode* jsonItemAt(const JsonNode* container, int position) {
    JsonNode* item = container ? container->child.get() : nullptr;
    for (; item && position > 0; --position) item = item->next.get();
    return item;
}

int jsonKeyCompare(const char* a, const char* b) {
    if (!a || !b) return (a != nullptr) - (b != nullptr);

    while (*a && lowerCase(*a) == lowerCase(*b)) {
        ++a;
        ++b;
    }
    return lowerCase(*a) - lowerCase(*b);
}

}  // namespace fenwix
