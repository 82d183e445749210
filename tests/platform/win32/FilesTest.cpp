/*
 * Checks how Windows paths map to places in the home and data folders, and how the file calls
 * behave on real files. The helpers open, write and read wrap CreateFileA and its companions, so
 * that a test can state a whole file's content in one line. Path tests set the environment
 * variables that the mapping depends on, and most file tests work in a temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/win32/ScopedVariable.h"
#include "support/TemporaryFolder.h"
#include "win32/Paths.h"

namespace fenwix::test {
namespace {

namespace fs = std::filesystem;

HANDLE open(const std::string& path, DWORD access, DWORD disposition) {
    return CreateFileA(path.c_str(), access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

bool write(const std::string& path, const std::string& text, DWORD disposition = CREATE_ALWAYS) {
    const HANDLE file = open(path, GENERIC_WRITE, disposition);
    // A failed open needs no check of its own, since WriteFile then fails on the invalid handle.
    // The count is compared as well, so that a partial write does not pass for success.
    DWORD done = 0;
    return WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &done, nullptr) &&
           done == text.size() && FlushFileBuffers(file) && CloseHandle(file);
}

std::string read(const std::string& path) {
    const HANDLE file = open(path, GENERIC_READ, OPEN_EXISTING);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) return "unreadable";
    // Asks for 10 bytes more than the file has. For "bank" the buffer holds 14, and a correct read
    // reports 4, so question marks in the result mean a wrong count.
    std::string text(static_cast<std::size_t>(size.QuadPart) + 10, '?');
    DWORD done = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
    CloseHandle(file);
    return text.substr(0, done);
}

TEST(Paths, WindowsPathsLeadToTheirPlacesHere) {
    const ScopedVariable home("HOME", "/home/me");
    const ScopedVariable data("XDG_DATA_HOME", "/data");
    // The install folder is matched without regard to case and only as a whole name, so Fenwix2
    // leads nowhere. A path on a drive without a counterpart becomes empty. A tilde means home
    // only before a slash, and "a:b.fnx" is an ordinary name.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Program Files\\Talmiron\\Fenwix\\Default Bank.fnx", "/data/fenwix/Default Bank.fnx"},
        {"c:\\PROGRAM FILES\\talmiron\\fenwix", "/data/fenwix"},
        {"C:\\Program Files\\Talmiron\\Fenwix2\\a.fnx", ""},
        {"D:\\a.fnx", ""},
        {"~/Desktop/Fenwix bank.fnx", "/home/me/Desktop/Fenwix bank.fnx"},
        {"~backup.fnx", "~backup.fnx"},
        {"/srv/banks\\Default Bank.fnx", "/srv/banks/Default Bank.fnx"},
        {"a:b.fnx", "a:b.fnx"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(win32::nativePath(path), expected) << path;
}

TEST(Paths, EmptyOrRelativeVariablesFallBackToTheHomeFolder) {
    const ScopedVariable home("HOME", "/home/me");
    // Neither an empty value nor a relative one may be used as a base, or files would land
    // relative to the working directory.
    const ScopedVariable data("XDG_DATA_HOME", "");
    const ScopedVariable config("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(win32::installFolder(), "/home/me/.local/share/fenwix");
    EXPECT_EQ(win32::configFolder(), "/home/me/.config/fenwix");
}

TEST(Paths, FullPathIsWhereTheFileIsHere) {
    const ScopedVariable data("XDG_DATA_HOME", "/data");
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Program Files\\Talmiron\\Fenwix\\Banks\\..\\Default Bank.fnx",
         "/data/fenwix/Default Bank.fnx"},
        {"/srv/./banks/", "/srv/banks/"},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        const auto length = static_cast<DWORD>(std::string_view(expected).size());
        char text[64] = "untouched";
        char* name = text;
        // A buffer without room for the terminator is left alone and the size needed comes back.
        // For the first case, 29 characters, that is 30; with 30 bytes the call succeeds and
        // returns 29.
        EXPECT_EQ(GetFullPathNameA(path, length, text, &name), length + 1);
        EXPECT_STREQ(text, "untouched");
        EXPECT_EQ(GetFullPathNameA(path, length + 1, text, &name), length);
        EXPECT_STREQ(text, expected);
        // The pointer must lead to the last component. A path that ends in a slash has none, and
        // then either a null pointer or an empty text passes.
        EXPECT_EQ(name ? std::string(name) : "", fs::path(expected).filename());
    }
    EXPECT_EQ(GetFullPathNameA("D:\\a.fnx", 64, nullptr, nullptr), 0U);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(Files, InstallFolderAppearsWithItsFirstFile) {
    const std::string path = "C:\\Program Files\\Talmiron\\Fenwix\\Default Bank.fnx";
    // Looking for a file must not create the folder. The test needs an install folder that does
    // not exist yet, so nothing may write there before it.
    EXPECT_EQ(read(path), "unreadable");
    EXPECT_FALSE(fs::exists(win32::installFolder()));

    ASSERT_TRUE(write(path, "bank"));
    EXPECT_EQ(read(win32::installFolder() / "Default Bank.fnx"), "bank");
}

TEST(Files, AnExistingFileIsReplacedOnlyOnRequest) {
    const TemporaryFolder folder;
    const std::string bank = folder.path() / "bank";
    const std::string draft = folder.path() / "draft";
    // The shorter second write shows that CREATE_ALWAYS empties the file first; otherwise
    // "oldonger text" would remain.
    ASSERT_TRUE(write(bank, "a longer text") && write(bank, "old") && write(draft, "new"));

    EXPECT_FALSE(write(bank, "intruder", CREATE_NEW));
    EXPECT_FALSE(MoveFileExA(draft.c_str(), bank.c_str(), 0));
    EXPECT_EQ(read(bank), "old");

    EXPECT_TRUE(MoveFileExA(draft.c_str(), bank.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(read(bank), "new");
    // The move took the draft away, so there is nothing to delete.
    EXPECT_FALSE(DeleteFileA(draft.c_str()));
    EXPECT_TRUE(DeleteFileA(bank.c_str()));
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// Other saves make the draft and move it away again while this one opens it.
TEST(Files, OpeningOrMakingAFileNeverFailsWhileOthersComeAndGo) {
    const TemporaryFolder folder;
    const std::string draft = folder.path() / "draft";
    std::atomic<bool> done = false;
    std::vector<std::thread> others;
    for (int other = 0; other < 4; ++other) {
        others.emplace_back([&] {
            while (!done) {
                // CREATE_NEW fails whenever the draft is already there, which is expected here;
                // these threads only have to keep the name appearing and vanishing.
                CloseHandle(open(draft, GENERIC_WRITE, CREATE_NEW));
                DeleteFileA(draft.c_str());
            }
        });
    }
    int failures = 0;
    for (int attempt = 0; attempt < 100000; ++attempt) {
        // The draft can vanish or appear between a look at it and the open itself. OPEN_ALWAYS has
        // to cope with both, since either outcome gives it a file.
        const HANDLE file = open(draft, GENERIC_WRITE, OPEN_ALWAYS);
        // Counted instead of asserted: leaving the test here would destroy threads that are still
        // running, which ends the program.
        if (file == INVALID_HANDLE_VALUE) ++failures;
        CloseHandle(file);
    }
    // Has to come before the joins, as the other threads loop until they see it.
    done = true;
    for (std::thread& other : others) other.join();
    EXPECT_EQ(failures, 0);
}

TEST(Files, OnlyRegularFilesOpen) {
    const TemporaryFolder folder;
    const fs::path pipe = folder.path() / "pipe";
    // Opening a pipe for reading normally blocks until a writer comes, so a missing check would
    // show as a hang.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::pair<fs::path, LONG> cases[] = {{folder.path() / "absent", ERROR_FILE_NOT_FOUND},
                                               {folder.path(), ERROR_ACCESS_DENIED},
                                               {pipe, ERROR_ACCESS_DENIED}};
    for (const auto& [path, error] : cases) {
        EXPECT_EQ(open(path, GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE) << path;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(error)) << path;
    }
}

}  // namespace
}  // namespace fenwix::test
