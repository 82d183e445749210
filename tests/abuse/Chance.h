#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <random>
#include <vector>

namespace fenwix::test {

/// FENWIX_ABUSE_SEED, or 1.
std::uint32_t chosenSeed();

/// FENWIX_ABUSE_STEPS, or `usual`: how many calls a host makes, or how many events a user causes.
int chosenSteps(int usual);

/// Something that may be done next, and its share of the draws.
struct Move {
    int weight;
    std::function<void()> make;
};

/// Random choices that depend on the seed alone, whatever the compiler and its library. For that to
/// hold, never draw twice in one argument list, whose order is open; braces fix it.
class Chance {
public:
    explicit Chance(std::uint32_t seed) : engine(seed) {}

    std::uint32_t bits() { return engine(); }

    /// Both ends are included.
    int between(int low, int high);
    int below(int count) { return between(0, count - 1); }
    bool oneIn(int count) { return below(count) == 0; }
    double real(double low, double high);

    /// Mostly one of the first `count` indices, and now and then a number that is none.
    int indexOrStray(int count);

    /// Mostly a value from 0 to 1, often an end, and now and then one that is beyond them or no
    /// number at all.
    float normalisedOrStray();

    template <class Range>
    auto& among(Range& range) {
        return range[below(static_cast<int>(std::size(range)))];
    }

    template <class Value>
    Value among(std::initializer_list<Value> values) {
        return values.begin()[below(static_cast<int>(values.size()))];
    }

    void makeOneOf(const std::vector<Move>& moves);

private:
    std::mt19937 engine;
};

}  // namespace fenwix::test
