#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// A process keeps to one form of chunk, bank or preset.
namespace fenwix::fuzz {

/// Loads a chunk into an effect whose editor is open. Whatever the bytes, the effect must then
/// render, draw, and save a chunk that it can read.
void tryChunk(std::string_view chunk, bool isPreset);

/// A chunk of at most `maxSize` bytes: the mutated text, plain or in a sound zlib stream, or else
/// a damaged stream.
std::string mutateChunk(std::string_view chunk, bool isPreset, std::size_t maxSize, unsigned seed);

}  // namespace fenwix::fuzz
