#pragma once

#include <cstdint>
#include <exception>

/// Four characters in one integer, the first in the most significant byte.
using FourCharCode = std::uint32_t;

constexpr FourCharCode MakeCode(const char (&text)[5]) {
    FourCharCode code = 0;
    for (int i = 0; i < 4; ++i) code = code << 8 | static_cast<unsigned char>(text[i]);
    return code;
}

/// What a call between host and plug-in answers: 0 for success, a negative code otherwise.
using HostResult = std::int32_t;

inline constexpr HostResult kHostOk = 0;
inline constexpr HostResult kHostErrorNoGroup = -7003;
inline constexpr HostResult kHostErrorUnknownType = -7010;
inline constexpr HostResult kHostErrorUnknownInstance = -7011;
inline constexpr HostResult kHostErrorUnknownControl = -7012;
inline constexpr HostResult kHostErrorUnknownChunk = -7013;
inline constexpr HostResult kHostErrorUnreadableChunk = -7014;
inline constexpr HostResult kHostErrorChunkNotSized = -7015;
inline constexpr HostResult kHostErrorNoView = -7016;
inline constexpr HostResult kHostErrorUnsupported = -7304;
inline constexpr HostResult kHostErrorException = -7401;

/// A failure on its way to the host, which receives the code.
class CDAEError : public std::exception {
public:
    explicit CDAEError(HostResult code) : code(code) {}

    HostResult GetCode() const { return code; }
    const char* what() const noexcept override { return "plug-in library error"; }

private:
    HostResult code;
};

/// Runs `call` and answers its result, or the code of what it threw: no exception may cross into
/// the host.
template <class Call>
HostResult CatchForHost(Call&& call) noexcept {
    try {
        return call();
    } catch (const CDAEError& error) {
        return error.GetCode();
    } catch (...) {
        return kHostErrorException;
    }
}

/// Pixels. Read as one 32-bit word, the horizontal coordinate is the high half.
struct HostPoint {
    std::int16_t v = 0;
    std::int16_t h = 0;
};

struct HostRect {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
};

/// The place in a host window where a plug-in draws. Only the host knows what is inside.
struct HostPort;

/// The header of a piece of saved state. The data follows it directly in memory.
struct SFicPlugInChunk {
    std::int32_t totalSize = 0;  ///< Bytes, this header included.
    FourCharCode id = 0;
    char name[48] = {};

    char* Data() { return reinterpret_cast<char*>(this + 1); }
    const char* Data() const { return reinterpret_cast<const char*>(this + 1); }
};

inline constexpr std::int32_t kChunkHeaderSize = 56;
static_assert(sizeof(SFicPlugInChunk) == kChunkHeaderSize);

/// The chunk in which the library keeps the values of a process's controls.
inline constexpr FourCharCode kControlSettingsChunkID = MakeCode("Ctls");

#pragma pack(push, 2)
/// A message from a plug-in to the host.
struct SDSToken {
    std::int32_t destination = 0;
    FourCharCode action = 0;
    FourCharCode subject = 0;
    FourCharCode maker = 0;
    FourCharCode senderKind = 0;
    std::int32_t source = 0;
    std::int32_t arguments[2] = {};
    std::uint8_t reserved[4] = {};
    std::int16_t totalSize = sizeof(SDSToken);
};
#pragma pack(pop)
static_assert(sizeof(SDSToken) == 38);

inline constexpr FourCharCode kTokenSetValue = MakeCode("SETV");
inline constexpr FourCharCode kTokenWindowResize = MakeCode("WNRS");

/// One channel of an offline pass. The host sets `length` on the inputs; the plug-in clears it
/// there and sets it on the outputs.
struct AudioPort {
    float* samples = nullptr;
    std::int32_t length = 0;
};

enum EMeterType : std::int32_t { kMeterTypeLevel = 1, kMeterTypeGainReduction = 2 };
enum EMeterOrientation : std::int32_t { kMeterRising = 0, kMeterFalling = 1 };

/// The key source of a process whose side chain is connected to nothing.
inline constexpr std::int32_t kNoKeySource = -41;

/// The question for GetControlValueInfo whether a value of a switch means "on".
inline constexpr std::int32_t kValueInfoSwitchState = 1;
