/*
 * Drives the open and save dialogs through the Win32 calls and checks the request they make and
 * the path they hand back. Some tests construct a FileChooser with callbacks that stand for the
 * user, while others put a zenity script into a temporary folder that serves as both HOME and
 * PATH. Both kinds go through run, which fills in the dialog structure and turns a cancelled
 * dialog into an empty optional.
 */
#include <commdlg.h>
#include <gmock/gmock.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/Probe.h"
#include "platform/win32/ScopedVariable.h"
#include "support/TemporaryFolder.h"
#include "support/TestWindow.h"
#include "win32/FileChooser.h"

namespace fenwix::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;

class FileDialog : public testing::Test {
protected:
    std::optional<fs::path> run(BOOL (*show)(OPENFILENAMEA*), std::string file = {},
                                DWORD capacity = 1024) const {
        // Pads the suggested name with zeros up to the capacity, since the buffer serves for both
        // input and output.
        file.resize(capacity);
        OPENFILENAMEA dialog{};
        dialog.lStructSize = sizeof dialog;
        // Pairs of a label and its patterns, each ended by a zero. The literal's own terminator
        // adds the second zero that ends the list.
        dialog.lpstrFilter = "Banks\0*.fnx;*.bak\0All\0*.*\0";
        dialog.lpstrFile = file.data();
        dialog.nMaxFile = capacity;
        dialog.lpstrTitle = "$(Save); a bank";
        dialog.Flags = OFN_OVERWRITEPROMPT;
        dialog.lpstrDefExt = "fnx";
        if (!show(&dialog)) return std::nullopt;
        // Going through c_str cuts the result at its first zero and drops the padding.
        return file.c_str();
    }

    /// Puts a shell script where the desktop's chooser would be found.
    void installZenity(const std::string& script) const {
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it becomes executable.
        std::ofstream(home / "zenity") << "#!/bin/sh\n" << script << '\n';
        fs::permissions(home / "zenity", fs::perms::owner_all);
    }

    // The order of these members matters, as home is built from folder and both variables from
    // home. PATH names this folder alone, so a script must make do with shell builtins such as
    // printf and echo.
    const TemporaryFolder folder;
    const fs::path home = folder.path();
    const ScopedVariable homeVariable{"HOME", home};
    const ScopedVariable pathVariable{"PATH", home};
};

TEST_F(FileDialog, StartsInTheNearestFolderThatExists) {
    std::vector<win32::FileRequest> requests;
    // Constructing the chooser is enough to have it answer the dialog calls; run never receives
    // it.
    const win32::FileChooser chooser([&](const win32::FileRequest& request) {
        requests.push_back(request);
        return std::nullopt;
    });
    EXPECT_EQ(run(GetSaveFileNameA, "~/Desktop/Fenwix bank.fnx"), std::nullopt);
    run(GetOpenFileNameA, "~/Desktop");
    // The same two calls are repeated now that the folder exists, so only the starting folder may
    // differ.
    fs::create_directory(home / "Desktop");
    run(GetSaveFileNameA, "~/Desktop/Fenwix bank.fnx");
    run(GetOpenFileNameA, "~/Desktop");

    EXPECT_THAT(requests, ElementsAre(FieldsAre(true, _, home, "Fenwix bank.fnx", _),
                                      FieldsAre(false, _, home, "", _),
                                      FieldsAre(true, _, home / "Desktop", "Fenwix bank.fnx", _),
                                      FieldsAre(false, _, home / "Desktop", "", _)));
}

TEST_F(FileDialog, AsksAboutTheFileThatWouldReallyBeReplaced) {
    std::ofstream(home / "mix.fnx") << "precious";
    // Taken from the back: "mix" comes first, becomes mix.fnx and is refused, so the chooser is
    // asked again. The ".2" of "Mix 1.2" does not count as an extension, and since "Mix 1.2.fnx"
    // does not exist, no second question follows.
    std::vector<fs::path> typed{home / "Mix 1.2", home / "mix"};
    std::vector<fs::path> asked;
    const win32::FileChooser chooser(
        [&](const win32::FileRequest&) {
            const fs::path name = typed.back();
            typed.pop_back();
            return name;
        },
        [&](const fs::path& file) {
            asked.push_back(file);
            return false;
        });
    EXPECT_EQ(run(GetSaveFileNameA), home / "Mix 1.2.fnx");
    EXPECT_THAT(asked, ElementsAre(home / "mix.fnx"));
}

TEST_F(FileDialog, RefusesAPathThatItCannotHandOverIntact) {
    fs::path chosen = "/banks/A.FNX";
    const win32::FileChooser chooser([&](const win32::FileRequest&) { return chosen; });
    // The path has 12 characters and needs a 13th byte for its terminator, so a capacity of 12
    // must fail rather than cut it short. Its upper-case extension counts, and no second one is
    // added.
    EXPECT_EQ(run(GetSaveFileNameA, "", 13), chosen);
    EXPECT_EQ(run(GetSaveFileNameA, "", 12), std::nullopt);
    // A backslash is legal in a file name here, but Windows code would take it for a separator.
    chosen = "/banks/a\\b.fnx";
    EXPECT_EQ(run(GetSaveFileNameA), std::nullopt);
}

TEST_F(FileDialog, ButtonThatOpenedItIsReleasedAfterwardsAndOtherClicksAreLost) {
    TestWindow top(50, 50);
    Probe button(top.handle(), {0, 0, 50, 50});
    SetTimer(button.handle(), 1, 10, nullptr);
    const win32::FileChooser chooser([&](const win32::FileRequest&) {
        // The release and the click happen while the dialog is open. The button must see neither,
        // yet its timer goes on, and it gets one release once the dialog has ended.
        top.release();
        top.click({5, 5});
        top.wait(10ms);
        return std::nullopt;
    });
    button.onMessage = [&](UINT message) {
        if (message == WM_LBUTTONDOWN) run(GetOpenFileNameA);
    };
    top.press({5, 5});
    EXPECT_THAT(button.takeKinds({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_TIMER}),
                ElementsAre(WM_LBUTTONDOWN, WM_TIMER, WM_LBUTTONUP));
}

TEST_F(FileDialog, ZenityGetsItsArgumentsUntouchedAndItsAnswerCounts) {
    // Writes one argument to a line, so an expanded "$(Save)" or a path split at its space would
    // show.
    installZenity(R"(printf '%s\n' "$@" > "$HOME/arguments"; echo "$HOME/my bank")");
    EXPECT_EQ(run(GetSaveFileNameA, "~/a b.fnx"), home / "my bank.fnx");

    std::vector<std::string> arguments;
    std::ifstream lines(home / "arguments");
    for (std::string line; std::getline(lines, line);) arguments.push_back(line);
    EXPECT_THAT(arguments,
                ElementsAre("--file-selection", "--title=$(Save); a bank",
                            "--filename=" + (home / "a b.fnx").string(), "--save",
                            "--file-filter=Banks | *.fnx *.bak", "--file-filter=All | *"));

    // The exit status decides: a path printed by a chooser that fails is not an answer.
    installZenity("echo /ignored; exit 1");
    EXPECT_EQ(run(GetOpenFileNameA), std::nullopt);
}

TEST_F(FileDialog, MissingZenityIsExplained) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(GetOpenFileNameA), std::nullopt);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("zenity"));
}

TEST_F(FileDialog, ClosingTheWindowEndsTheDialogFirst) {
    // The script never ends by itself, so run can return only if the waiting WM_CLOSE ends the
    // dialog.
    installZenity("while :; do :; done");
    TestWindow top(50, 50);
    PostMessageA(top.handle(), WM_CLOSE, 0, 0);

    EXPECT_EQ(run(GetOpenFileNameA), std::nullopt);
    // The close request must still be pending after the dialog, and takes effect when the queue is
    // next pumped.
    EXPECT_TRUE(IsWindow(top.handle()));
    top.pump();
    EXPECT_FALSE(IsWindow(top.handle()));
}

}  // namespace
}  // namespace fenwix::test
