#pragma once

#include <gmock/gmock.h>
#include <sndfile.h>
#include <sys/resource.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/HostedPlugIn.h"
#include "support/TemporaryFolder.h"

namespace fenwix::test {

/// Runs the real fenwix-host, without a display, in a folder of its own. File names are relative
/// to that folder.
class HostRun : public testing::Test {
protected:
    using Arguments = std::vector<std::string>;

    struct Outcome {
        int exitCode;  ///< Negative when a signal killed it.
        std::string errors;
        std::int64_t peakKilobytes;
    };

    struct Sound {
        SF_INFO info{};
        Audio audio;
    };

    /// `meanwhile` is given the running program's process ID.
    Outcome run(const Arguments& arguments, const std::function<void(pid_t)>& meanwhile = {});

    /// Expects success and silence.
    void succeed(const Arguments& arguments);

    static constexpr int kFailed = 1;
    static constexpr int kMistaken = 2;

    /// Expects `exitCode`, one line that mentions `reason`, and every file in the folder as it was.
    void refuse(const Arguments& arguments, const std::string& reason, int exitCode = kFailed);

    std::filesystem::path pathOf(const std::string& name) const { return folder.path() / name; }
    void writeSound(const std::string& name, const Audio& audio,
                    int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT, int rate = kHostedRate);
    Sound readSound(const std::string& name) const;

    /// The content of every ordinary file, by name.
    std::map<std::string, std::string> files() const;

    /// Where the disk is full.
    rlim_t fileSizeLimit = RLIM_INFINITY;

private:
    TemporaryFolder folder;
};

}  // namespace fenwix::test
