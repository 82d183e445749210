#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "Commands.h"
#include "Interruption.h"

namespace fenwix::app {
namespace {

constexpr int kMaxBlockFrames = 1 << 20;
constexpr int kExitUsage = 2;
constexpr int kExitInterrupted = 130;

CLI::App& addCommand(CLI::App& program, const char* name, const char* description,
                     void (*command)(const Options&), const Options& options) {
    return *program.add_subcommand(name, description)->callback([command, &options] {
        command(options);
    });
}

void addStateOptions(CLI::App& command, Options& options) {
    command.add_option("--bank", options.bank, "Load this bank first")->type_name("FILE");
    command
        .add_option("--set", options.settings,
                    "Then move a control, as in \"Band1 Gain=6\"; may be repeated")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
    command.add_option("--save-bank", options.savedBank, "Save the bank at the end")
        ->type_name("FILE");
}

void addCommands(CLI::App& program, Options& options) {
    auto& bounce = addCommand(program, "render", "Equalise an audio file", render, options);
    bounce.add_option("IN", options.input, "A mono or stereo audio file")->required();
    bounce.add_option("OUT", options.output, "The result; a .wav is 32-bit float")->required();
    addStateOptions(bounce, options);
    bounce.add_option("--type", options.type, "Real-time or offline, mono or stereo")
        ->check(CLI::IsMember({"RTMN", "RTST", "ASMN", "ASST"}));
    bounce.add_option("--block", options.blockFrames, "Frames per call of the plug-in")
        ->check(CLI::Range(1, kMaxBlockFrames))
        ->capture_default_str();

    auto& live = addCommand(program, "play", "Open the editor and listen", play, options);
    live.add_option("FILE", options.input, "An audio file to loop; without one, a test signal");
    addStateOptions(live, options);

    auto& picture = addCommand(program, "snapshot", "Picture the editor", snapshot, options);
    picture.add_option("OUT", options.output, "The PNG file to write")->required();
    picture.add_option("--input", options.input, "Play this file in place of the test signal")
        ->type_name("FILE");
    addStateOptions(picture, options);

    addCommand(program, "signal", "Write the test signal to a file", writeTestSignal, options)
        .add_option("OUT", options.output, "The audio file to write")
        ->required();
}

int fail(const std::string& message, int exitCode) {
    std::cerr << "fenwix-host: " << message << '\n';
    return exitCode;
}

int run(int argc, char** argv) {
    Options options;
    CLI::App program("Runs the Fenwix equaliser as a plug-in host would.", "fenwix-host");
    program.require_subcommand(1);
    addCommands(program, options);
    catchInterruptions();
    try {
        program.parse(argc, argv);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& request) {
        return program.exit(request);
    } catch (const CLI::ParseError& error) {
        return fail(std::string(error.what()) + " (see --help)", kExitUsage);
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
