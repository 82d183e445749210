/*
 * Turns one seeded engine into bounded and weighted choices, and reads the seed and step count
 * from the environment. It does its own arithmetic on bits(), because the standard distributions
 * may give other results with another library.
 */
#include "abuse/Chance.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace fenwix::test {
namespace {

int numberFromEnvironment(const char* name, int usual) {
    const char* text = std::getenv(name);
    return text ? std::stoi(text) : usual;
}

}  // namespace

std::uint32_t chosenSeed() {
    return static_cast<std::uint32_t>(numberFromEnvironment("FENWIX_ABUSE_SEED", 1));
}

int chosenSteps(int usual) {
    return numberFromEnvironment("FENWIX_ABUSE_STEPS", usual);
}

int Chance::between(int low, int high) {
    // `high` must not be below `low`: one less would already make the divisor 0.
    return low + static_cast<int>(bits() % static_cast<std::uint32_t>(high - low + 1));
}

double Chance::real(double low, double high) {
    return low + (high - low) * bits() / std::mt19937::max();
}

int Chance::indexOrStray(int count) {
    using Limits = std::numeric_limits<int>;
    if (!oneIn(16)) return below(count);
    return among({-1, count, count + 1, count + below(400), Limits::min(), Limits::max()});
}

float Chance::normalisedOrStray() {
    using Limits = std::numeric_limits<float>;
    if (oneIn(4)) return among({0.0f, 1.0f});
    // After the quarter spent on the ends, 5/8 of all calls land here and 1/8 stray.
    if (!oneIn(6)) return static_cast<float>(real(0, 1));
    return among({-0.001f, 1.001f, -1.0f, 7.0f, Limits::denorm_min(), Limits::lowest(),
                  Limits::max(), Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN()});
}

void Chance::makeOneOf(const std::vector<Move>& moves) {
    int total = 0;
    for (const Move& move : moves) total += move.weight;
    int draw = below(total);
    for (const Move& move : moves) {
        // With weights 1, 1 and 3, a draw of 2 falls to 1, 0 and then -3, so the third move is
        // made.
        draw -= move.weight;
        if (draw < 0) return move.make();
    }
}

}  // namespace fenwix::test
