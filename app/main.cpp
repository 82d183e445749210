/*
 * Reads the command line, runs one command and turns whatever is thrown into a message and an exit
 * code. All subcommands write into the single Options object that run() owns. CLI11 calls the
 * chosen command's callback from within parse(), so the whole of the work happens there and its
 * exceptions reach the handlers in run(). checkCommand goes over the words before that, to give a
 * clearer message when the command is missing or unknown.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "Commands.h"
#include "Interruption.h"
#include "UsageError.h"

namespace fenwix::app {
namespace {

// 1,048,576 frames, about 22 seconds at 48 kHz. Track allocates a buffer of this many floats per
// channel, so the limit also bounds memory: 8 MiB for stereo.
constexpr int kMaxBlockFrames = 1 << 20;
constexpr int kExitUsage = 2;
// The shell's convention for a program ended by Ctrl+C: 128 plus SIGINT's number, 2.
constexpr int kExitInterrupted = 130;

CLI::App& addCommand(CLI::App& program, const char* name, const char* description,
                     void (*command)(const Options&), const Options& options) {
    // The options are captured by reference because they are still at their defaults here; parsing
    // fills them before the callback runs. They must therefore outlive the parse.
    return *program.add_subcommand(name, description)->callback([command, &options] {
        command(options);
    });
}

/// An empty name, as a script's unset variable gives, must not pass for no file at all.
void takeFileName(CLI::Option* option, const char* label = "") {
    // To CLI11 an empty string from a check means that the value passes; any other text is the
    // error.
    option->type_name(label)->check(
        [](const std::string& name) { return name.empty() ? "the file name is empty" : ""; });
}

void addStateOptions(CLI::App& command, Options& options) {
    takeFileName(command.add_option("--bank", options.bank, "Load this bank first"), "FILE");
    // A vector option would otherwise go on taking the words that follow. With one value per flag,
    // "--set A=1 out.png" leaves out.png to the positional argument, and TakeAll keeps the value
    // of every repeat.
    command
        .add_option("--set", options.settings,
                    "Then move a control, as in \"Band1 Gain=6\"; may be repeated")
        ->type_name("NAME=VALUE")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
    takeFileName(command.add_option("--save-bank", options.savedBank, "Save the bank at the end"),
                 "FILE");
}

void addCommands(CLI::App& program, Options& options) {
    auto& bounce = addCommand(program, "render", "Equalise an audio file", render, options);
    takeFileName(bounce.add_option("IN", options.input, "A mono or stereo audio file")->required());
    takeFileName(
        bounce.add_option("OUT", options.output, "The result; a .wav is 32-bit float")->required());
    addStateOptions(bounce, options);
    // chooseType copies just four letters of the name, and this check lets no other length
    // through. Left out, the option stays as Options sets it, unchecked.
    bounce.add_option("--type", options.type, "Real-time or offline, mono or stereo")
        ->check(CLI::IsMember({"RTMN", "RTST", "ASMN", "ASST"}).description(""))
        ->type_name("RTMN|RTST|ASMN|ASST");
    // The emptied description keeps CLI11 from adding the range to FRAMES in the help text.
    bounce.add_option("--block", options.blockFrames, "Frames per call of the plug-in")
        ->check(CLI::Range(1, kMaxBlockFrames).description(""))
        ->type_name("FRAMES")
        ->capture_default_str();

    auto& live = addCommand(program, "play", "Open the editor and listen", play, options);
    takeFileName(live.add_option("FILE", options.input,
                                 "An audio file to loop; without one, a test signal"));
    addStateOptions(live, options);

    auto& picture = addCommand(program, "snapshot", "Picture the editor", snapshot, options);
    takeFileName(picture.add_option("OUT", options.output, "The PNG file to write")->required());
    takeFileName(
        picture.add_option("--input", options.input, "Play this file in place of the test signal"),
        "FILE");
    addStateOptions(picture, options);

    takeFileName(
        addCommand(program, "signal", "Write the test signal to a file", writeTestSignal, options)
            .add_option("OUT", options.output, "The audio file to write")
            ->required());
}

int fail(const std::string& message, int exitCode) {
    std::cerr << "fenwix-host: " << message << '\n';
    return exitCode;
}

/// "play, render, snapshot or signal"
std::string listCommands(const CLI::App& program) {
    // With a filter, even an empty one, this returns all the commands defined; without an argument
    // it would return only those already parsed.
    const std::vector<const CLI::App*> commands = program.get_subcommands({});
    std::string list;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (i > 0) list += i + 1 < commands.size() ? ", " : " or ";
        list += commands[i]->get_name();
    }
    return list;
}

/// Before the options, only a command may stand; CLI11 would only say that one is missing.
void checkCommand(const CLI::App& program, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // Help is left to CLI11, even when no command has been given.
        if (word == "-h" || word == "--help") return;
        // Options are passed over, but not their values: in "--bank a play", the word "a" is the
        // one reported as an unknown command. A lone "-" counts as a word too.
        if (word.starts_with('-') && word.size() > 1) continue;
        const auto isNamed = [&](const CLI::App* command) { return command->get_name() == word; };
        if (!program.get_subcommands(isNamed).empty()) return;
        throw UsageError("there is no command \"" + std::string(word) + "\"; the commands are " +
                         listCommands(program) + " (see --help)");
    }
    // Reached when there are no words at all, or only options.
    throw UsageError("a command is needed: " + listCommands(program) + " (see --help)");
}

int run(int argc, char** argv) {
    Options options;
    CLI::App program("Runs the Fenwix equaliser as a plug-in host would.", "fenwix-host");
    program.require_subcommand(1);
    addCommands(program, options);
    catchInterruptions();
    // The order of the handlers matters. CLI::Success, thrown for --help, derives from ParseError
    // and would otherwise be reported as a mistake; UsageError has to come before std::exception
    // to keep its own exit code.
    try {
        checkCommand(program, argc, argv);
        program.parse(argc, argv);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& request) {
        return program.exit(request);
    } catch (const CLI::ParseError& error) {
        return fail(std::string(error.what()) + " (see --help)", kExitUsage);
    } catch (const UsageError& mistake) {
        return fail(mistake.what(), kExitUsage);
    } catch (const Interrupted& interruption) {
        return fail(interruption.what(), kExitInterrupted);
    } catch (const std::exception& error) {
        return fail(error.what(), EXIT_FAILURE);
    }
}

}  // namespace
}  // namespace fenwix::app

int main(int argc, char** argv) {
    return fenwix::app::run(argc, argv);
}
