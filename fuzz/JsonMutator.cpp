#include "JsonMutator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fenwix::fuzz {

namespace {

/// A run with the editor is dear, so each tries several edits at once.
constexpr int kMaxEdits = 16;

constexpr int kMaxStringLength = 300;

/// A little beyond the longest list that a stored number indexes.
constexpr int kMaxSmallInteger = 24;

/// Just inside and outside a normalised value, an int, a float and a double.
constexpr std::array kEdgeNumbers{0.0,          1.0,          1e-45, 0.999999, 1.000001, 0.5,
                                  2147483647.0, 2147483649.0, 3e38,  4e38,     1e308};

/// The child of `node` that stands where `item` does in another tree, or null.
JsonNode* counterpart(const JsonNode* node, const JsonNode& item, int position) {
    if (node && node->type == kJsonArray) return jsonItemAt(node, position);
    return jsonMember(node, item.key.c_str());
}

/// Gives `node` the contents of `value`; it keeps its key and its place.
void assign(JsonNode& node, const JsonNode& value) {
    node.type = value.type;
    node.intValue = value.intValue;
    node.numberValue = value.numberValue;
    node.stringValue = value.stringValue;
    node.child.reset();
    node.lastChild = nullptr;
}

}  // namespace

std::string JsonMutator::mutate(std::string text, std::size_t maxSize) {
    if (oneIn(4)) return mutateBytes(std::move(text), maxSize);

    JsonPtr root = jsonParse(text);
    if (!root || root->type != kJsonObject) root = jsonNewObject();
    for (int edits = below(kMaxEdits); edits >= 0; --edits) {
        JsonNode& node = pickBelow(*root, &model);
        assign(node, *newValue());
    }
    return jsonPrintCompact(root.get()).substr(0, maxSize);
}

/// Walks down at random. Each step follows either the document or `pattern`, the same place in the
/// model, and adds what the document lacks.
JsonNode& JsonMutator::pickBelow(JsonNode& node, const JsonNode* pattern) {
    const bool followsPattern = pattern && pattern->type == node.type && (!node.child || oneIn(2));
    const JsonNode* guide = followsPattern ? pattern : &node;
    if (!guide->child) return node;

    const int position = below(jsonCount(guide));
    const JsonNode& step = *jsonItemAt(guide, position);
    JsonNode* child = counterpart(&node, step, position);
    if (!child) child = jsonAddMember(&node, step.key, std::make_unique<JsonNode>(step.type));

    // Now and then a whole branch is replaced.
    return oneIn(4 * kMaxEdits) ? *child : pickBelow(*child, counterpart(pattern, step, position));
}

JsonPtr JsonMutator::newValue() {
    if (oneIn(8)) {
        auto value = std::make_unique<JsonNode>(static_cast<JsonType>(below(kJsonObject + 1)));
        value->stringValue.resize(oneIn(2) ? 0 : below(kMaxStringLength));
        std::ranges::generate(value->stringValue, [&] { return 1 + below(UINT8_MAX); });
        return value;
    }

    const int sign = oneIn(6) ? -1 : 1;
    if (oneIn(3)) return jsonNewNumber(sign * kEdgeNumbers[below(kEdgeNumbers.size())]);
    if (oneIn(2)) return jsonNewNumber(sign * below(oneIn(2) ? 4 : kMaxSmallInteger));
    return jsonNewNumber(std::uniform_real_distribution()(random));
}

std::string mutateBytes(std::string bytes, std::size_t maxSize) {
    const std::size_t size = std::min(bytes.size(), maxSize);
    bytes.resize(maxSize);
    bytes.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(bytes.data()), size, maxSize));
    return bytes;
}

}  // namespace fenwix::fuzz
