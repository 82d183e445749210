#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fenwix {

/// Copies as much of `text` as fits into a buffer of `capacity` characters, and terminates it. A
/// UTF-8 character that does not fit whole is left out whole.
void copyText(char* buffer, std::size_t capacity, std::string_view text);

/// `value` as "%.*f" prints it, but with a decimal point whatever locale the host has set.
std::string fixedText(double value, int decimals);

}  // namespace fenwix
