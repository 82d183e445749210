#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "vstgui/Geometry.h"

namespace fenwix {

/// Some of the pixels of a canvas, kept as groups of four rows in a column: the grain in which a
/// ColumnCanvas blends. A widget that draws only what changed gathers here where it draws, and then
/// keeps its drawing to it (Canvas::setClip) and copies only it. UI thread.
class CanvasRegion {
public:
    static constexpr int kGroupRows = 4;

    /// Starts again, empty, for a canvas of `columns` x `rows` pixels.
    void resize(int columns, int rows);

    int columns() const { return columnCount; }
    int rows() const { return rowCount; }

    void clear();
    /// Empties the columns from `firstColumn` to `endColumn` - 1 alone.
    void clear(int firstColumn, int endColumn);
    void addAll();
    bool isEmpty() const;

    /// Whether it holds any pixel in the columns from `firstColumn` to `endColumn` - 1.
    bool meetsColumns(int firstColumn, int endColumn) const {
        const int from = std::max(firstColumn, 0);
        const int to = std::min(endColumn, columnCount);
        if (from >= to) return false;
        const auto first = words.begin() + wordOf(from, 0);
        return std::any_of(first, first + (to - from) * wordsPerColumn,
                           [](Word word) { return word != 0; });
    }

    /// Adds every pixel that a shape reaching from `top` to `bottom` may touch in the columns from
    /// `firstColumn` to `endColumn` - 1. The rows are continuous coordinates, so a shape from 2.5
    /// to 3 touches row 2. What lies outside the canvas is left out; a NaN stands for the whole
    /// column.
    void add(int firstColumn, int endColumn, float top, float bottom) {
        const auto [firstGroup, endGroup] = groupsOf(top, bottom);
        for (int column = std::max(firstColumn, 0); column < std::min(endColumn, columnCount);
             ++column) {
            addGroups(column, firstGroup, endGroup);
        }
    }

    /// Adds whole rows from `firstRow` to `endRow` - 1.
    void addRows(int firstColumn, int endColumn, int firstRow, int endRow);

    void add(const CanvasRegion& other);

    /// Adds what `other`, a region of the same size, holds in one column; null stands for a region
    /// that holds everything.
    void addColumnOf(const CanvasRegion* other, int column);

    /// The pixel must lie on the canvas.
    bool contains(int column, int row) const {
        const int group = static_cast<int>(static_cast<unsigned>(row) / kGroupRows);
        return (words[wordOf(column, group)] >> bitOf(group) & 1) != 0;
    }

    /// Whether any pixel that `add` would add for the same shape is in the region already.
    bool meets(int firstColumn, int endColumn, float top, float bottom) const {
        const auto [firstGroup, endGroup] = groupsOf(top, bottom);
        const int from = std::max(firstColumn, 0);
        const int to = std::min(endColumn, columnCount);
        if (firstGroup >= endGroup) return false;
        // Nearly every shape lies within one word, which is then tested against a mask.
        if (bitOf(firstGroup) + (endGroup - firstGroup) <= kBitsPerWord) {
            const int count = endGroup - firstGroup;
            const Word ones = count == kBitsPerWord ? ~Word{0} : ((Word{1} << count) - 1);
            const Word mask = ones << bitOf(firstGroup);
            for (int column = from; column < to; ++column) {
                if ((words[wordOf(column, firstGroup)] & mask) != 0) return true;
            }
            return false;
        }
        for (int column = from; column < to; ++column) {
            if (nextGroup(column, firstGroup, endGroup, true) < endGroup) return true;
        }
        return false;
    }

    /// Calls `action`(top, bottom) for each run of the region's rows in `column` that meets the
    /// rows from `firstRow` to `endRow` - 1, cut to them. The cut ends need not lie on groups.
    void forEachRun(int column, int firstRow, int endRow, auto action) const {
        const int endGroup = (endRow + kGroupRows - 1) / kGroupRows;
        int group = firstRow / kGroupRows;
        while (group < endGroup) {
            group = nextGroup(column, group, endGroup, true);
            if (group >= endGroup) return;
            const int runEnd = nextGroup(column, group, endGroup, false);
            const int top = std::max(group * kGroupRows, firstRow);
            const int bottom = std::min(runEnd * kGroupRows, endRow);
            if (top < bottom) action(top, bottom);
            group = runEnd;
        }
    }

    /// Calls `action`(top, isInAll) with the first row of each group that is in the region in any
    /// of the columns from `firstColumn` to `endColumn` - 1, and whether it is in all of them.
    void forEachGroup(int firstColumn, int endColumn, auto action) const {
        for (int word = 0; word < wordsPerColumn; ++word) {
            Word any = 0;
            Word all = ~Word{0};
            for (int column = firstColumn; column < endColumn; ++column) {
                const Word bits = words[static_cast<std::size_t>(column) * wordsPerColumn + word];
                any |= bits;
                all &= bits;
            }
            for (; any != 0; any &= any - 1) {
                const int bit = std::countr_zero(any);
                action((word * kBitsPerWord + bit) * kGroupRows, (all >> bit & 1) != 0);
            }
        }
    }

    /// The smallest rectangle that holds the region's part in the columns from `firstColumn` to
    /// `endColumn` - 1, in whole groups of rows; empty when it has none there.
    CRect bounds(int firstColumn = 0, int endColumn = std::numeric_limits<int>::max()) const;

    /// Rectangles that together cover the region, each within one band of `tileRows` rows and
    /// made of whole tiles `tileColumns` wide. No two of them overlap.
    std::vector<CRect> coveringRects(int tileColumns, int tileRows) const;

private:
    /// The processor's own width: a 32-bit build would take two instructions, or a call, for each
    /// shift and count of a wider one.
    using Word = std::size_t;
    static constexpr int kBitsPerWord = std::numeric_limits<Word>::digits;

    // Groups are never negative, and unsigned arithmetic makes their divisions plain shifts.
    std::size_t wordOf(int column, int group) const {
        return static_cast<std::size_t>(column) * wordsPerColumn +
               static_cast<unsigned>(group) / kBitsPerWord;
    }
    static int bitOf(int group) {
        return static_cast<int>(static_cast<unsigned>(group) % kBitsPerWord);
    }

    /// The first group from `group` on, and before `endGroup`, that is in the region (`isSet`) or
    /// not; `endGroup` when there is none.
    int nextGroup(int column, int group, int endGroup, bool isSet) const {
        while (group < endGroup) {
            const Word word = isSet ? words[wordOf(column, group)] : ~words[wordOf(column, group)];
            const Word ahead = word >> bitOf(group);
            if (ahead != 0) return std::min(group + std::countr_zero(ahead), endGroup);
            group += kBitsPerWord - bitOf(group);
        }
        return endGroup;
    }

    void addGroups(int column, int firstGroup, int endGroup) {
        if (firstGroup >= endGroup) return;
        // Nearly every shape lies within one word.
        if (firstGroup / kBitsPerWord == (endGroup - 1) / kBitsPerWord) {
            const int count = endGroup - firstGroup;
            const Word ones = count == kBitsPerWord ? ~Word{0} : ((Word{1} << count) - 1);
            words[wordOf(column, firstGroup)] |= ones << bitOf(firstGroup);
            return;
        }
        addGroupsAcrossWords(column, firstGroup, endGroup);
    }
    void addGroupsAcrossWords(int column, int firstGroup, int endGroup);

    /// The groups from first to end - 1 that a shape from `top` to `bottom` touches; none when
    /// the canvas has no rows.
    std::pair<int, int> groupsOf(float top, float bottom) const {
        if (std::isnan(top) || std::isnan(bottom)) return {0, groupCount};
        const auto rows = static_cast<float>(rowCount);
        const float from = std::clamp(std::min(top, bottom), 0.0f, rows);
        const float to = std::clamp(std::max(top, bottom), 0.0f, rows);
        // A shape that ends on a row's upper edge may still blend that row by nothing at all.
        const int firstRow = std::min(static_cast<int>(from), rowCount - 1);
        const int endRow = std::min(static_cast<int>(to) + 1, rowCount);
        if (firstRow >= endRow) return {0, 0};
        return {firstRow / kGroupRows, (endRow + kGroupRows - 1) / kGroupRows};
    }

    int columnCount = 0;
    int rowCount = 0;
    int groupCount = 0;
    int wordsPerColumn = 0;
    std::vector<Word> words;
};

}  // namespace fenwix
