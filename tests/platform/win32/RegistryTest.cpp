/*
 * Checks that registry values survive in a text file below the config folder, whatever their
 * bytes, and that damage, failed writes and rival processes do not lose them. The helpers store
 * and load open the key anew for each value, so nothing is carried over in a handle. Several tests
 * prepare the file or its surroundings by hand before the first call. They expect to start without
 * values from another test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <windows.h>

#include <array>
#include <fstream>
#include <optional>
#include <string>

#include "support/TemporaryFolder.h"
#include "win32/Paths.h"

namespace fenwix::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr const char* kKey = "SOFTWARE\\Talmiron\\Fenwix";

bool store(const std::string& name, const std::string& data) {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    // The result of opening the key is not looked at, since setting a value through a key that
    // failed to open reports the failure.
    const LSTATUS status =
        RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                       static_cast<DWORD>(data.size()));
    // The size given above leaves out the terminating zero, so exactly the bytes of data are
    // stored.
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

// An absent key, an absent value and data of more than 512 bytes all give an empty optional.
std::optional<std::string> load(const std::string& name, const char* path = kKey) {
    HKEY key = nullptr;
    RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE, &key);
    std::array<BYTE, 512> data{};
    DWORD size = data.size();
    const LSTATUS status =
        RegQueryValueExA(key, name.c_str(), nullptr, nullptr, data.data(), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return std::nullopt;
    return std::string(data.begin(), data.begin() + size);
}

TEST(Registry, KeepsAnyBytesUnderAnyNameIgnoringItsCase) {
    // Begins with what looks like an escape, which must come back as these three characters and
    // not as "A". With the 256 byte values the data has 259 bytes and fits load's buffer.
    std::string everyByte = "%41";
    for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
    EXPECT_EQ(load("globals"), std::nullopt);

    // The last name contains the characters that mark a section and separate name, type and data
    // in the file.
    ASSERT_TRUE(store("globals", "first") && store("GLOBALS", everyByte) && store("[a=1:", "b]"));
    EXPECT_EQ(load("Globals", "software\\talmiron\\fenwix"), everyByte);
    EXPECT_EQ(load("[a=1:"), "b]");
    EXPECT_EQ(load("globals", "SOFTWARE\\Other"), std::nullopt);
}

TEST(Registry, NeverOverrunsABufferNorWritesThroughAKeyOpenedForReading) {
    ASSERT_TRUE(store("Path", "12345"));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);

    std::array<BYTE, 5> data{};
    // One less than both the data and the array. The call must report the 5 bytes needed and leave
    // the fifth byte at zero.
    DWORD size = 4;
    EXPECT_EQ(RegQueryValueExA(key, "Path", nullptr, nullptr, data.data(), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(data.back(), 0);
    EXPECT_EQ(RegSetValueExA(key, "Path", 0, REG_SZ, data.data(), 1), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

TEST(Registry, ReadsAHandEditedFileAndSkipsItsDamage) {
    fs::create_directories(win32::configFolder());
    std::ofstream(win32::configFolder() / "registry")
        << "orphan=1:x\n[" << kKey << "]\nnonsense\nbad=x:y\nPath=1:/100%/banks%00\ncut=1:%4";
    // Storing first makes the file be written anew, so the loads below show that the hand-written
    // values survive this.
    ASSERT_TRUE(store("globals", "{}"));

    EXPECT_EQ(load("Path"), "/100%/banks\0"s);
    EXPECT_EQ(load("cut"), "%4");
    EXPECT_EQ(load("bad"), std::nullopt);
    EXPECT_EQ(load("orphan"), std::nullopt);
}

TEST(Registry, FailedWriteIsReportedAndLosesNothing) {
    ASSERT_TRUE(store("globals", "old"));
    // A folder takes the name that the draft of the new file would need, so the write cannot
    // succeed.
    fs::create_directory(win32::configFolder() / "registry.new");
    EXPECT_FALSE(store("globals", "new"));
    EXPECT_EQ(load("globals"), "old");
}

TEST(Registry, WritesThroughALinkKeepingThePermissionsAndTakesOverAnOldDraft) {
    const TemporaryFolder dotfiles;
    const fs::path kept = dotfiles.path() / "fenwix-registry";
    fs::create_directories(win32::configFolder());
    std::ofstream(kept) << "[" << kKey << "]\nPath=1:/banks%00\n";
    fs::permissions(kept, fs::perms(0600));
    // The draft belongs beside the link's target, and one left there earlier must not block the
    // write.
    std::ofstream(kept.string() + ".new") << "left by a write that was killed";
    fs::create_symlink(kept, win32::configFolder() / "registry");

    ASSERT_TRUE(store("globals", "{}"));
    EXPECT_TRUE(fs::is_symlink(win32::configFolder() / "registry"));
    EXPECT_EQ(load("Path"), "/banks\0"s);
    EXPECT_EQ(load("globals"), "{}");
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms(0600));
    // One entry in each folder means that the draft is gone and nothing else was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dotfiles.path()), {}), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(win32::configFolder()), {}), 1);
}

TEST(Registry, ProcessesWritingAtOnceKeepEachOthersValues) {
    constexpr int kProcesses = 4;
    constexpr int kValues = 15;
    const auto nameOf = [](int process, int value) {
        // Stays unique while there are at most 100 values for each process: process 2 and value 7
        // give "207".
        return std::to_string(process * 100 + value);
    };

    std::array<pid_t, kProcesses> children{};
    for (int process = 0; process < kProcesses; ++process) {
        children[process] = fork();
        ASSERT_GE(children[process], 0);
        if (children[process] > 0) continue;
        // Each write has to keep what the others stored meanwhile; replacing the file from an
        // outdated reading would lose some of the 60 values.
        for (int value = 0; value < kValues; ++value) store(nameOf(process, value), "kept");
        // Leaves without running the parent's exit handlers or the remaining tests in the child.
        _exit(0);
    }
    // The values are complete only after every child has ended.
    for (const pid_t child : children) waitpid(child, nullptr, 0);

    for (int process = 0; process < kProcesses; ++process) {
        for (int value = 0; value < kValues; ++value) {
            ASSERT_EQ(load(nameOf(process, value)), "kept") << nameOf(process, value);
        }
    }
}

}  // namespace
}  // namespace fenwix::test
