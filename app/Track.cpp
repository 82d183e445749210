/*
 * Hosts the plug-in for one run: it picks the type, puts the bank and settings in force, passes
 * audio through in blocks and writes the state back at the end. The constructor does all the
 * set-up, so process can be called as soon as it returns. The interleaved samples of the caller
 * and the separate channels of the plug-in meet in channelBuffers, which is sized once and reused
 * for each block.
 */
#include "Track.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include "ControlSetting.h"
#include "FileError.h"
#include "UsageError.h"
#include "win32/Clock.h"

namespace fenwix::app {
namespace {

namespace fs = std::filesystem;

/// Far beyond any real bank; it keeps a wrong file name from filling the memory.
constexpr std::size_t kMaxBankBytes = 32 << 20;

// The path starts from the executable's own directory, not the working directory, so the program
// can be started from anywhere.
std::string plugInPath() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / FENWIX_PLUGIN_FROM_HOST)
        .lexically_normal();
}

// Without a name the real-time type with the input's channel count is taken, so mono input gives
// RTMN. A named type must have as many inputs as the source has channels.
FourCharCode chooseType(const protools::PlugInLibrary& library, const std::string& name,
                        int channels) {
    if (name.empty()) return channels == 1 ? MakeCode("RTMN") : MakeCode("RTST");

    // The fifth byte stays zero and ends the string, since copy() adds no terminator.
    char letters[5] = {};
    name.copy(letters, 4);
    const TypeInfo type = library.type(MakeCode(letters));
    if (type.inputCount != channels) {
        const auto describe = [](int count) { return count == 1 ? "mono" : "stereo"; };
        throw UsageError("the type " + name + " is " + describe(type.inputCount) +
                         ", but the input is " + describe(channels));
    }
    return type.typeID;
}

std::string readBank(const fs::path& path) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) throw FileError("read", path, errno);

    std::string bytes;
    std::array<char, BUFSIZ> piece;
    // fread returns 0 both at the end of the file and on an error, hence the ferror check after
    // the loop. The size is checked after each piece, so an endless input stops soon after 32 MiB.
    while (const std::size_t count = std::fread(piece.data(), 1, piece.size(), file.get())) {
        bytes.append(piece.data(), count);
        if (bytes.size() > kMaxBankBytes) throw FileError("read", path, "too large for a bank");
    }
    if (std::ferror(file.get())) throw FileError("read", path, errno);
    return bytes;
}

// Compares resolved paths, so "a/../x" and "x" count as one file. weakly_canonical accepts a path
// whose last parts do not exist yet, as an output's may not. An empty `other` matches nothing.
bool isSameFile(const fs::path& one, const fs::path& other) {
    const auto resolved = [](const fs::path& path) {
        return fs::weakly_canonical(fs::absolute(path));
    };
    return !other.empty() && resolved(one) == resolved(other);
}

void checkSavedBank(const Options& options) {
    const PendingFile trial(options.savedBank);
    if (isSameFile(options.savedBank, options.input) ||
        isSameFile(options.savedBank, options.output)) {
        throw UsageError(FileError("write", options.savedBank, "the bank needs a file of its own"));
    }
}

}  // namespace

// The members are built in the order of their declaration: the library must be loaded before the
// instance made from it, and is released after it.
Track::Track(const Options& options, AudioFormat format)
    : savedBank(options.savedBank),
      blockFrames(options.blockFrames),
      library(plugInPath()),
      instance(library, chooseType(library, options.type, format.channels), format.sampleRate),
      channelBuffers(static_cast<std::size_t>(blockFrames) * format.channels) {
    if (!savedBank.empty()) checkSavedBank(options);
    // The bank comes before the settings, so a setting overrides the bank's value for the same
    // control.
    if (!options.bank.empty()) loadBank(options.bank);
    for (const std::string& setting : options.settings) applySetting(instance, setting);

    // The plug-in's timers follow this clock, so nobody has to sit through the wait.
    win32::FrozenClock clock;
    reportedLatency = instance.settle([&](std::chrono::milliseconds time) { clock.run(time); });
}

void Track::loadBank(const fs::path& file) {
    const std::string bytes = readBank(file);
    try {
        instance.setChunk(instance.stateChunkID(), bytes);
    } catch (const protools::PlugInError&) {
        throw FileError("read", file, "not a Fenwix bank, or a damaged one");
    }
}

bool Track::process(float* samples, int frames) noexcept {
    const int channels = instance.channelCount();
    std::array<float*, protools::PlugInInstance::kMaxChannels> buffers{};
    // The channels lie one after another: with blocks of 512 frames, the second starts at float
    // 512.
    for (int c = 0; c < channels; ++c) buffers[c] = channelBuffers.data() + c * blockFrames;

    // With blocks of 512, a call for 1200 frames is rendered as 512, 512 and 176.
    while (frames > 0) {
        const int count = std::min(frames, blockFrames);
        for (int c = 0; c < channels; ++c) {
            for (int i = 0; i < count; ++i) buffers[c][i] = samples[i * channels + c];
        }
        // Input and output are the same buffers. On failure this block and those after it keep
        // their original samples, while earlier blocks are already equalised.
        if (!instance.render(buffers.data(), buffers.data(), count)) return false;
        for (int c = 0; c < channels; ++c) {
            for (int i = 0; i < count; ++i) samples[i * channels + c] = buffers[c][i];
        }
        samples += count * channels;
        frames -= count;
    }
    return true;
}

void Track::commit(PendingFile* output) {
    if (output) output->flush();
    if (!savedBank.empty()) {
        // The state is read only now, so it includes what has changed in the plug-in since the
        // constructor.
        const std::string bytes = instance.chunk(instance.stateChunkID());
        PendingFile bank(savedBank);
        bank.write(bytes.data(), bytes.size());
        bank.commit();
    }
    if (output) output->commit();
}

}  // namespace fenwix::app
