/*
 * Works on its own copies of the matrix and the right side, which it first reduces to upper
 * triangular form, swapping rows in both alike, and then solves from the last unknown back to the
 * first.
 */
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace fenwix {

/// Solves the square system `matrix` x = `rhs` by Gaussian elimination with partial pivoting;
/// none where the matrix is singular.
template <std::size_t kSize>
std::optional<std::array<double, kSize>> solvedSystem(
    std::array<std::array<double, kSize>, kSize> matrix, std::array<double, kSize> rhs) {
    for (std::size_t column = 0; column < kSize; ++column) {
        std::size_t pivot = column;
        for (std::size_t row = column + 1; row < kSize; ++row) {
            if (std::abs(matrix[row][column]) > std::abs(matrix[pivot][column])) pivot = row;
        }
        // Written as a negation so that a NaN pivot is refused too. Among numbers only an exact
        // zero counts as singular; a nearly singular matrix passes.
        if (!(std::abs(matrix[pivot][column]) > 0.0)) return std::nullopt;
        std::swap(matrix[pivot], matrix[column]);
        std::swap(rhs[pivot], rhs[column]);
        for (std::size_t row = column + 1; row < kSize; ++row) {
            const double factor = matrix[row][column] / matrix[column][column];
            for (std::size_t k = column; k < kSize; ++k)
                matrix[row][k] -= factor * matrix[column][k];
            rhs[row] -= factor * rhs[column];
        }
    }
    std::array<double, kSize> x{};
    // The test comes before the decrement, so the unsigned index reaches row 0 without wrapping
    // inside the loop.
    for (std::size_t row = kSize; row-- > 0;) {
        double sum = rhs[row];
        for (std::size_t k = row + 1; k < kSize; ++k) sum -= matrix[row][k] * x[k];
        x[row] = sum / matrix[row][row];
    }
    return x;
}

}  // namespace fenwix
