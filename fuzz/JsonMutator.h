#pragma once

#include <cstddef>
#include <random>
#include <string>

#include "core/Json.h"

namespace fenwix::fuzz {

/// Mutates a JSON text. Changing bytes at random nearly always breaks the syntax, and a text that
/// the parser refuses reaches nothing behind it, so most mutations change the tree instead.
class JsonMutator {
public:
    /// The members of `model` are the ones worth adding to a document; it must outlive this object.
    JsonMutator(const JsonNode& model, unsigned seed) : model(model), random(seed) {}

    /// The answer has at most `maxSize` bytes.
    std::string mutate(std::string text, std::size_t maxSize);

    bool oneIn(int count) { return below(count) == 0; }

private:
    int below(int count) { return std::uniform_int_distribution(0, count - 1)(random); }

    JsonNode& pickBelow(JsonNode& node, const JsonNode* pattern);
    JsonPtr newValue();

    const JsonNode& model;
    std::mt19937 random;
};

/// One of libFuzzer's own mutations, which draw on the dictionary.
std::string mutateBytes(std::string bytes, std::size_t maxSize);

}  // namespace fenwix::fuzz
