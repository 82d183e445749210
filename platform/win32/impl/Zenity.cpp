#include "win32/impl/Zenity.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "win32/Desktop.h"
#include "win32/impl/Descriptor.h"
#include "win32/impl/MessageQueue.h"

namespace win32::zenity {
namespace {

constexpr const char* kProgram = "zenity";

/// Short enough for the meters to keep moving behind the dialog.
constexpr int kPollMilliseconds = 10;

/// Room for a path and its newline.
constexpr std::size_t kAnswerCapacity = 4097;

void reportFailure(int error) {
    std::fprintf(stderr, "Fenwix: file dialogs need the program zenity, which did not start: %s\n",
                 std::strerror(error));
}

/// No shell is involved, so no title or file name can be taken for a command.
std::optional<pid_t> start(std::vector<std::string> arguments, const Descriptor& output) {
    arguments.insert(arguments.begin(), kProgram);
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output.get(), STDOUT_FILENO);
    // The toolkit under the chooser warns about the desktop's services, which would bury the one
    // line that the plug-in writes when a save or load fails.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawnp(&child, kProgram, &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    if (error == 0) return child;
    reportFailure(error);
    return std::nullopt;
}

/// Appends whatever the child has printed, after waiting briefly for it.
void collect(const Descriptor& input, std::string& answer) {
    pollfd request{input.get(), POLLIN, 0};
    if (poll(&request, 1, kPollMilliseconds) <= 0) return;
    std::array<char, kAnswerCapacity> piece{};
    const ssize_t count = read(input.get(), piece.data(), piece.size());
    if (count > 0) answer.append(piece.data(), static_cast<std::size_t>(count));
}

/// What the dialog printed, if the user accepted it.
std::optional<std::string> ask(const std::vector<std::string>& arguments) {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        reportFailure(errno);
        return std::nullopt;
    }
    // The writing end stays open here too, so that polling waits instead of finding a hang-up.
    const Descriptor input(ends[0]);
    const Descriptor output(ends[1]);
    const auto child = start(arguments, output);
    if (!child) return std::nullopt;

    std::string answer;
    int status = -1;
    while (waitpid(*child, &status, WNOHANG) == 0) {
        collect(input, answer);
        dispatchMessages();
        if (isCloseRequested()) kill(*child, SIGKILL);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    collect(input, answer);
    return answer;
}

std::string filterArgument(const FileFilter& filter) {
    // A bar ends the label.
    std::string label = filter.label;
    std::ranges::replace(label, '|', ' ');
    std::string argument = "--file-filter=" + label + " |";
    for (const std::string& pattern : filter.patterns) argument += ' ' + pattern;
    return argument;
}

}  // namespace

std::optional<std::filesystem::path> chooseFile(const FileRequest& request) {
    std::vector<std::string> arguments{"--file-selection", "--title=" + request.title,
                                       "--filename=" + (request.folder / request.name).string()};
    if (request.isSave) arguments.emplace_back("--save");
    for (const FileFilter& filter : request.filters) arguments.push_back(filterArgument(filter));

    std::string answer = ask(arguments).value_or("");
    if (answer.ends_with('\n')) answer.pop_back();
    if (answer.empty()) return std::nullopt;
    return answer;
}

bool mayReplace(const std::filesystem::path& file) {
    const std::string question =
        '"' + file.filename().string() + "\" already exists. Do you want to replace it?";
    return ask({"--question", "--title=Replace file", "--no-markup", "--no-wrap",
                "--text=" + question, "--ok-label=Replace", "--cancel-label=Cancel",
                "--default-cancel"})
        .has_value();
}

}  // namespace win32::zenity
