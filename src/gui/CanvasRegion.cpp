/*
 * Marks pixels of a canvas, one bit to a group of rows, and turns the marks back into rectangles.
 * A column's words lie side by side in one array, so a range of columns is one stretch of it.
 * Adding only sets bits, so order and repeats do not matter. Only resize changes the layout;
 * before it there are no columns to add to.
 */
#include "gui/CanvasRegion.h"

#include <cmath>
#include <optional>

namespace fenwix {

void CanvasRegion::resize(int columns, int rows) {
    columnCount = std::max(columns, 0);
    rowCount = std::max(rows, 0);
    // Both divisions round up, so a part-filled group or word still gets its place: with 64-bit
    // words, 260 rows make 65 groups and so two words per column.
    groupCount = (rowCount + kGroupRows - 1) / kGroupRows;
    wordsPerColumn = (groupCount + kBitsPerWord - 1) / kBitsPerWord;
    words.assign(static_cast<std::size_t>(columnCount) * wordsPerColumn, 0);
}

void CanvasRegion::clear() {
    std::ranges::fill(words, 0);
}

void CanvasRegion::clear(int firstColumn, int endColumn) {
    firstColumn = std::clamp(firstColumn, 0, columnCount);
    // Clamping the end to no less than the start makes a reversed range empty, where std::fill
    // would otherwise be given an end before its beginning.
    endColumn = std::clamp(endColumn, firstColumn, columnCount);
    std::fill(words.begin() + static_cast<std::ptrdiff_t>(firstColumn) * wordsPerColumn,
              words.begin() + static_cast<std::ptrdiff_t>(endColumn) * wordsPerColumn, 0);
}

void CanvasRegion::addAll() {
    addRows(0, columnCount, 0, rowCount);
}

bool CanvasRegion::isEmpty() const {
    return std::ranges::all_of(words, [](Word word) { return word == 0; });
}

void CanvasRegion::addRows(int firstColumn, int endColumn, int firstRow, int endRow) {
    firstColumn = std::max(firstColumn, 0);
    endColumn = std::min(endColumn, columnCount);
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, rowCount);
    // Rounding outwards would turn an empty range into a mark: rows 5 to 5 would become group 1,
    // which is rows 4 to 7.
    if (firstRow >= endRow) return;
    const int firstGroup = firstRow / kGroupRows;
    const int endGroup = (endRow + kGroupRows - 1) / kGroupRows;
    for (int column = firstColumn; column < endColumn; ++column) {
        addGroups(column, firstGroup, endGroup);
    }
}

void CanvasRegion::addGroupsAcrossWords(int column, int firstGroup, int endGroup) {
    for (int group = firstGroup; group < endGroup;) {
        const int bit = group % kBitsPerWord;
        // Stops at the end of the range or of the word, whichever is nearer. With 64-bit words,
        // groups 60 to 69 become 4 bits from bit 60, then 6 from bit 0 of the next word.
        const int count = std::min(endGroup - group, kBitsPerWord - bit);
        const Word ones = count == kBitsPerWord ? ~Word{0} : ((Word{1} << count) - 1);
        words[wordOf(column, group)] |= ones << bit;
        group += count;
    }
}

void CanvasRegion::add(const CanvasRegion& other) {
    // Words of a differently sized region do not match up with these, so everything is added: too
    // much is marked rather than too little.
    if (other.words.size() != words.size()) return addAll();
    for (std::size_t i = 0; i < words.size(); ++i) words[i] |= other.words[i];
}

void CanvasRegion::addColumnOf(const CanvasRegion* other, int column) {
    if (column < 0 || column >= columnCount) return;
    if (!other || other->words.size() != words.size())
        return addRows(column, column + 1, 0, rowCount);
    const auto first = static_cast<std::size_t>(column) * wordsPerColumn;
    for (std::size_t i = first; i < first + wordsPerColumn; ++i) words[i] |= other->words[i];
}

CRect CanvasRegion::bounds(int fromColumn, int toColumn) const {
    fromColumn = std::clamp(fromColumn, 0, columnCount);
    toColumn = std::clamp(toColumn, fromColumn, columnCount);
    // The limits start inside out, so the first word with marks sets them all, and an end column
    // still at 0 means that none was found.
    int firstColumn = columnCount;
    int endColumn = 0;
    int firstGroup = groupCount;
    int endGroup = 0;
    // Word by word: a small region leaves nearly all of them empty.
    for (auto index = static_cast<std::size_t>(fromColumn) * wordsPerColumn;
         index < static_cast<std::size_t>(toColumn) * wordsPerColumn; ++index) {
        const Word bits = words[index];
        if (bits == 0) continue;
        const auto column = static_cast<int>(index / wordsPerColumn);
        const auto word = static_cast<int>(index % wordsPerColumn);
        firstColumn = std::min(firstColumn, column);
        endColumn = column + 1;
        // With 64-bit words, bits 1 and 2 of word 1 give groups 65 and 66, that is rows 260 to
        // 267.
        firstGroup = std::min(firstGroup, word * kBitsPerWord + std::countr_zero(bits));
        endGroup = std::max(endGroup, (word + 1) * kBitsPerWord - std::countl_zero(bits));
    }
    if (endColumn == 0) return {};
    return {firstColumn, firstGroup * kGroupRows, endColumn,
            std::min(endGroup * kGroupRows, rowCount)};
}

// Goes down the canvas in bands. In each, it unites what a tile's columns hold and joins
// neighbouring tiles until an empty one ends the run, so a rectangle may also cover pixels that
// are not in the region.
std::vector<CRect> CanvasRegion::coveringRects(int tileColumns, int tileRows) const {
    std::vector<CRect> rects;
    tileColumns = std::max(tileColumns, 1);
    tileRows = std::max(tileRows, 1);
    // A band of whole groups that never straddles two words is read a word to a column.
    const int bandGroups = tileRows / kGroupRows;
    // The order of the tests matters: the first leaves at least one group in a band, so the second
    // never divides by zero. 32 rows are 8 groups and fit; 24 rows are 6 and do not.
    const bool fitsWords = tileRows % kGroupRows == 0 && kBitsPerWord % bandGroups == 0;
    for (int bandTop = 0; bandTop < rowCount; bandTop += tileRows) {
        const int bandBottom = std::min(bandTop + tileRows, rowCount);
        const int firstGroup = bandTop / kGroupRows;
        const Word ones = bandGroups >= kBitsPerWord ? ~Word{0} : (Word{1} << bandGroups) - 1;
        const Word mask = ones << bitOf(firstGroup);
        const int wordBase = firstGroup - bitOf(firstGroup);
        const auto addColumn = [&](int column, std::optional<CRect>& found) {
            forEachRun(column, bandTop, bandBottom, [&](int top, int bottom) {
                const CRect piece(column, top, column + 1, bottom);
                found = found ? found->unitedWith(piece) : piece;
            });
        };
        // The band's groups in any of a tile's columns, and the first and last column that has
        // some: the same rectangle as the pieces of all the columns together.
        const auto fromWords = [&](int tile, int tileEnd) -> std::optional<CRect> {
            const auto bitsOf = [&](int column) {
                return words[wordOf(column, firstGroup)] & mask;
            };
            Word any = 0;
            for (int column = tile; column < tileEnd; ++column) any |= bitsOf(column);
            if (any == 0) return std::nullopt;
            int first = tile;
            while (bitsOf(first) == 0) ++first;
            int last = tileEnd - 1;
            while (bitsOf(last) == 0) --last;
            const int top = (wordBase + std::countr_zero(any)) * kGroupRows;
            const int end = (wordBase + kBitsPerWord - std::countl_zero(any)) * kGroupRows;
            return CRect(first, top, last + 1, std::min(end, bandBottom));
        };
        std::optional<CRect> open;
        for (int tile = 0; tile < columnCount; tile += tileColumns) {
            const int tileEnd = std::min(tile + tileColumns, columnCount);
            std::optional<CRect> found;
            if (fitsWords) {
                found = fromWords(tile, tileEnd);
            } else {
                for (int column = tile; column < tileEnd; ++column) addColumn(column, found);
            }
            if (found) {
                open = open ? open->unitedWith(*found) : *found;
            } else if (open) {
                rects.push_back(*open);
                open.reset();
            }
        }
        // A run that reaches the last tile has no empty one after it to close it.
        if (open) rects.push_back(*open);
    }
    return rects;
}

}  // namespace fenwix
