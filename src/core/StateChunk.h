#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fenwix {

/// A few kilobytes can inflate to gigabytes. A whole bank is about a quarter of a megabyte.
inline constexpr std::size_t kMaxInflatedSize = 16 * 1024 * 1024;

/// The bytes that store `text`: the text and a NUL, deflated behind the tag "ZIP " when the zlib
/// `level` is positive. Should zlib fail, they are left plain.
std::string zipStateChunk(std::string text, int level);

/// The text of a chunk in either form, which ends at its first NUL if it has one. Nothing when the
/// stream is damaged, or when the text and its NUL take more than kMaxInflatedSize.
std::optional<std::string> unzipStateChunk(std::string_view chunk);

}  // namespace fenwix
