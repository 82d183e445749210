/*
 * Runs the host program as a child process in a temporary folder and collects its exit code, error
 * output and peak memory. The checks for success and refusal build on that run, and the other
 * methods write, read and list the files it works with.
 */
#include "app/HostRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fenwix::test {

HostRun::Outcome HostRun::run(const Arguments& arguments,
                              const std::function<void(pid_t)>& meanwhile) {
    std::vector<char*> argv{const_cast<char*>(FENWIX_HOST_PATH)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // execv needs a null at the end. The pointers borrow from the arguments, which stay alive
    // throughout the call.
    argv.push_back(nullptr);

    int errorPipe[2] = {};
    EXPECT_EQ(pipe(errorPipe), 0);
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
        setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
        dup2(errorPipe[1], STDERR_FILENO);
        // Relative file names resolve in the folder. If either call fails, the child aborts and
        // the parent sees -6, from SIGABRT.
        if (chdir(folder.path().c_str()) == 0) execv(argv[0], argv.data());
        std::abort();
    }
    // The parent has to close its writing end, or the read loop would never see the end of the
    // output.
    close(errorPipe[1]);
    // Errors are not read until this returns, so a child that fills the pipe waits for it.
    if (meanwhile) meanwhile(child);

    std::string errors;
    // Read to the end before waiting, as a child blocked on a full pipe would never exit.
    for (char next = 0; read(errorPipe[0], &next, 1) == 1;) errors += next;
    close(errorPipe[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    // Signals become negative: exit code 3 gives 3, death by SIGKILL gives -9.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), errors, usage.ru_maxrss};
}

void HostRun::succeed(const Arguments& arguments) {
    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.exitCode, 0) << testing::PrintToString(arguments);
    EXPECT_EQ(outcome.errors, "");
}

void HostRun::refuse(const Arguments& arguments, const std::string& reason, int exitCode) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const auto before = files();
    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.exitCode, exitCode);
    EXPECT_THAT(outcome.errors, testing::HasSubstr(reason));
    // A refusal is exactly one line, and leaves the folder's files as they were.
    EXPECT_EQ(std::ranges::count(outcome.errors, '\n'), 1) << outcome.errors;
    EXPECT_TRUE(files() == before);
}

void HostRun::writeSound(const std::string& name, const Audio& audio, int format, int rate) {
    SF_INFO info{0, rate, static_cast<int>(audio.size()), format, 0, 0};
    SNDFILE* file = sf_open(pathOf(name).c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> samples;
    // Interleaves the channels, so stereo is written as L0 R0 L1 R1. There must be at least one
    // channel, and none shorter than the first.
    for (std::size_t i = 0; i < audio.front().size(); ++i) {
        for (const auto& channel : audio) samples.push_back(channel[i]);
    }
    sf_write_float(file, samples.data(), std::ssize(samples));
    sf_close(file);
}

HostRun::Sound HostRun::readSound(const std::string& name) const {
    Sound sound;
    SNDFILE* file = sf_open(pathOf(name).c_str(), SFM_READ, &sound.info);
    if (!file) throw std::runtime_error(name + " is not a sound file");
    std::vector<float> samples(sound.info.frames * sound.info.channels);
    sf_read_float(file, samples.data(), std::ssize(samples));
    sf_close(file);

    sound.audio.resize(sound.info.channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Undoes the interleaving: in stereo, sample 5 goes to channel 1.
        sound.audio[i % sound.audio.size()].push_back(samples[i]);
    }
    return sound;
}

std::map<std::string, std::string> HostRun::files() const {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        // Subfolders are skipped, so changes inside them go unnoticed by refuse.
        if (!entry.is_regular_file()) continue;
        std::ostringstream bytes;
        bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        contents[entry.path().filename()] = bytes.str();
    }
    return contents;
}

}  // namespace fenwix::test
