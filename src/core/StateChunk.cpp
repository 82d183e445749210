#include "core/StateChunk.h"

#define ZLIB_CONST
#include <zlib.h>

#include <cstdio>
#include <memory>

namespace fenwix {

namespace {

constexpr std::string_view kZipTag = "ZIP ";
constexpr std::size_t kPieceSize = 8192;

/// Ends a stream that was initialised, with deflateEnd or inflateEnd.
using StreamEnd = std::unique_ptr<z_stream, int (*)(z_streamp)>;

z_stream streamReading(std::string_view input) {
    z_stream stream{};
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    return stream;
}

/// Has deflate or inflate add one piece to `output`, and answers its status.
int appendPiece(z_stream& stream, int (*convert)(z_streamp, int), int flush, std::string& output) {
    char piece[kPieceSize];
    stream.next_out = reinterpret_cast<Bytef*>(piece);
    stream.avail_out = kPieceSize;
    const int status = convert(&stream, flush);
    output.append(piece, kPieceSize - stream.avail_out);
    return status;
}

}  // namespace

std::string zipStateChunk(std::string text, int level) {
    text += '\0';
    z_stream stream = streamReading(text);
    if (level <= 0 || deflateInit(&stream, level) != Z_OK) return text;
    const StreamEnd end(&stream, deflateEnd);

    std::string chunk(kZipTag);
    int status = Z_OK;
    while (status == Z_OK) status = appendPiece(stream, deflate, Z_FINISH, chunk);
    if (status == Z_STREAM_END) return chunk;

    std::fputs("bailing!\n", stderr);
    return text;
}

std::optional<std::string> unzipStateChunk(std::string_view chunk) {
    if (!chunk.starts_with(kZipTag)) {
        // Held to the same length as an inflated text, and its NUL.
        const std::string_view text = chunk.substr(0, chunk.find('\0'));
        if (text.size() >= kMaxInflatedSize) return std::nullopt;
        return std::string(text);
    }

    z_stream stream = streamReading(chunk.substr(kZipTag.size()));
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    const StreamEnd end(&stream, inflateEnd);

    std::string text;
    int status = Z_OK;
    while (status == Z_OK) {
        status = appendPiece(stream, inflate, Z_NO_FLUSH, text);
        if (text.size() > kMaxInflatedSize) return std::nullopt;
    }

    // A stream that merely ends early may still hold the whole text, which the parser will judge.
    if (status != Z_STREAM_END && status != Z_BUF_ERROR) return std::nullopt;
    return text;
}

}  // namespace fenwix
