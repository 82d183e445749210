/*
 * Saves and loads banks through the editor's buttons, with real files in a temporary folder. A
 * `FileChooser` answers the dialog from a callback for as long as it is in scope, and standard
 * error is captured around the click because failures are reported there. States are compared as
 * whole chunk strings, so a difference in any stored setting shows. Some callbacks close or
 * destroy the editor while its click is still being handled.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Registry.h"
#include "editor/SetupWindow.h"
#include "support/EditorFixture.h"
#include "support/TemporaryFolder.h"
#include "vstgui/COptionMenu.h"
#include "win32/FileChooser.h"
#include "win32/Paths.h"

namespace fenwix::test {
namespace {

namespace fs = std::filesystem;

// MatchesRegex has to match the whole text, so silence, a blank line or a second line all fail.
constexpr const char* kOneLine = "[^\n]+\n";

// Binary mode keeps the bytes as they are, for an exact comparison with a chunk. A file that can't
// be opened gives an empty string.
std::string contentsOf(const fs::path& file) {
    return (std::ostringstream() << std::ifstream(file, std::ios::binary).rdbuf()).str();
}

void showPresetBox(TestEditor& shown) {
    shown.click(kGUIPresetPage);
    shown.tick(2);
}

class BankFiles : public EditorFixture {
protected:
    BankFiles() { showPresetBox(*this); }

    /// Clicks Save or Load, answers the dialog with `file` and gives what went to standard error.
    std::string pick(int button, std::optional<fs::path> file) {
        const win32::FileChooser chooser([&](const win32::FileRequest& request) {
            requests.push_back(request);
            return file;
        });
        testing::internal::CaptureStderr();
        click(button);
        return testing::internal::GetCapturedStderr();
    }

    /// Clicks the Credits page's Save button, and answers whether it is then drawn as selected.
    bool saveAsDefault() {
        click(kGUIAbout);
        // The Save button is reached by its offset inside the `kGUIPrefsChange` control. The same
        // pixel is clicked and then read, and white there means selected.
        const CPoint corner = control(kGUIPrefsChange).getFrameRect().topLeft() + CPoint(182, 229);
        window.click({corner.x, corner.y});
        tick();
        return window.pixel({corner.x, corner.y}) == 0xFFFFFF;
    }

    TemporaryFolder folder;
    // Nothing exists at this path until a test saves a bank or puts something in its place.
    fs::path bank = folder.path() / "Mix.fnx";
    std::vector<win32::FileRequest> requests;
};

TEST_F(BankFiles, SavedBankIsTheWholeStateAndLoadsBack) {
    click(kGUIPresetNext);
    plug.setProgramName("Kick");
    setReal(kWidth, 50);
    const std::string saved = chunk();
    EXPECT_EQ(pick(kGUISave, bank), "");
    EXPECT_EQ(contentsOf(bank), saved);

    // Name, width, program and window size all move away from the saved state, so the load has to
    // bring back each of them.
    plug.setProgramName("Snare");
    setReal(kWidth, 150);
    click(kGUIPresetNext);
    choose(kGUISize, 0);
    EXPECT_EQ(pick(kGUILoad, bank), "");
    EXPECT_EQ(chunk(), saved);
    EXPECT_EQ(real(kWidth), 50);
    // Titles count from one, so program 1 reads 002.
    EXPECT_EQ(control<COptionMenu>(kGUIPresetMenu).getCurrentTitle(), "002 - Kick");
    EXPECT_EQ(window.picture().width, 901);
    EXPECT_EQ(host.openGestures(), 0);

    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].isSave);
    EXPECT_EQ(requests[0].name, "Fenwix bank.fnx");
    EXPECT_FALSE(requests[1].isSave);
    EXPECT_THAT(requests[1].filters.at(0).patterns, testing::ElementsAre("*.fnx"));
}

TEST_F(BankFiles, CancelledDialogIsSilent) {
    EXPECT_EQ(pick(kGUISave, std::nullopt) + pick(kGUILoad, std::nullopt), "");
    // Two requests prove that both dialogs opened. Without this the silence above would prove
    // nothing.
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(BankFiles, FailedSaveIsReportedAndLeavesNothingBehind) {
    // A folder that isn't empty stands where the file should go, so the save can't succeed.
    fs::create_directories(bank / "in the way");
    EXPECT_THAT(pick(kGUISave, bank), testing::MatchesRegex(kOneLine));
    // The two entries are the folder `Mix.fnx` and the one inside it. A leftover partial file
    // would be a third.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder.path()), {}), 2);
}

TEST_F(BankFiles, FailedLoadIsReportedAndChangesNothing) {
    setReal(kWidth, 50);
    const std::string before = chunk();
    // An empty file, a bare number and a state cut off after 900 bytes.
    for (const std::string& bytes : {std::string(), std::string("42"), before.substr(0, 900)}) {
        std::ofstream(bank, std::ios::binary) << bytes;
        EXPECT_THAT(pick(kGUILoad, bank), testing::MatchesRegex(kOneLine));
        EXPECT_EQ(chunk(), before);
    }
}

TEST_F(BankFiles, BankIsStillSavedWhenTheHostClosesTheWindowBehindTheDialog) {
    const win32::FileChooser chooser([&](const win32::FileRequest&) {
        editor.close();
        return bank;
    });
    click(kGUISave);
    EXPECT_EQ(contentsOf(bank), chunk());
    EXPECT_EQ(host.openGestures(), 0);
}

TEST_F(BankFiles, HostMayDestroyTheEditorBehindTheDialog) {
    const win32::FileChooser chooser([&](const win32::FileRequest&) {
        plug.setEditor(nullptr);
        return bank;
    });
    // The button's centre is worked out before the click, while the editor still exists.
    // Afterwards the test looks at nothing but the file.
    window.click(centreOf(kGUISave));
    EXPECT_FALSE(fs::exists(bank));
}

TEST_F(BankFiles, DefaultBankIsWhatTheNextInstanceStartsWith) {
    setReal(kWidth, 50);
    choose(kGUISize, 3);
    EXPECT_TRUE(saveAsDefault());

    // A second instance beside the first, which gets its width and window size from the stored
    // default bank.
    TestEditor next;
    EXPECT_EQ(next.real(kWidth), 50);
    EXPECT_EQ(next.window.picture().width, 1201);
}

TEST_F(BankFiles, DefaultBankShowsAsSavedOnlyWhenItWas) {
    ASSERT_TRUE(saveAsDefault());
    const fs::path file = win32::nativePath(plug.getDefaultBankPath());
    // The file has to go first, because a folder can't be created where a file stands.
    fs::remove(file);
    fs::create_directories(file / "in the way");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveAsDefault());
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_THAT(report, testing::MatchesRegex(kOneLine));
    EXPECT_THAT(report, testing::EndsWith(file.string().append("\n")));
}

TEST(DefaultBank, FailedSaveNamesTheFileInTheRegisteredFolder) {
    // The installer would have made this folder; here nothing has.
    const FreshHost fresh;
    // Stored before the editor is made, so the instance starts with this folder. Its last part,
    // `Banks`, appears again in the expected path under the install folder.
    storeInRegistry("Path", "C:\\Program Files\\Talmiron\\Fenwix\\Banks");
    TestEditor shown;
    shown.click(kGUIAbout);
    const CPoint save = shown.control(kGUIPrefsChange).getFrameRect().topLeft() + CPoint(182, 229);

    testing::internal::CaptureStderr();
    shown.window.click({save.x, save.y});
    const fs::path file = win32::installFolder() / "Banks" / "Default Bank.fnx";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("Fenwix: cannot save the bank as ").append(file.string()).append("\n"));
}

}  // namespace
}  // namespace fenwix::test
