/*
 * Checks how banks are saved, loaded and chosen as defaults, with real files in a temporary
 * folder. Apart from the content, the tests look at the names in the folder, since a save may
 * leave a draft beside the bank when it is killed, but not when it succeeds or fails. Child
 * processes that save without pause stand in for crashes and for several hosts at work. Their
 * saves are each made of one repeated letter, so a mixture of two saves, or half of one, shows at
 * once.
 */
#include "core/BankFile.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Effects.h"
#include "Registry.h"
#include "support/TemporaryFolder.h"
#include "win32/Paths.h"

namespace fenwix::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// The order of a directory listing is unspecified, so compare without regard to order where more
// than one name is expected.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    return names;
}

// The name goes into the JSON as it is, so it must not contain quotes or backslashes.
std::string bankNamed(const std::string& name) {
    return R"({"presets": [{"name": ")" + name + R"("}]})";
}

/// While this lives, the disk seems full once a file holds a few bytes.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &before);
        // Only the soft limit is lowered. The hard one stays, since an ordinary process could not
        // raise it again.
        const rlimit tight{16, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
    }

private:
    rlimit before{};
    // Initialised before the constructor's body lowers the limit. By default this signal ends the
    // process; ignored, it lets the write fail with an error instead.
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

/// Whether `bytes` is one whole bank from savesInChild: the same letter, all the way.
bool isWholeSave(const std::string& bytes, std::size_t size) {
    // The size is compared first, so front() is not reached for empty bytes when a real size is
    // expected.
    return bytes.size() == size && bytes.find_first_not_of(bytes.front()) == std::string::npos;
}

class BankFile : public EqualiserTest {
protected:
    /// A process that saves `path` over and over, each time all in one letter of its own.
    pid_t savesInChild(char letter, int saves) const {
        const pid_t child = fork();
        if (child != 0) return child;
        for (int save = 0; save < saves; ++save) {
            if (!writeBankFile(path, std::string(kSaveSize, letter))) _exit(1);
        }
        // Leaves at once, without returning into the test, which would otherwise go on in two
        // processes.
        _exit(0);
    }

    static constexpr std::size_t kSaveSize = 1 << 18;

    TemporaryFolder folder;
    // Built from `folder`, so it has to be declared after it.
    const std::string path = folder.path() / "Mix.fnx";
};

TEST_F(BankFile, HoldsExactlyTheChunkAndReplacesTheOldFile) {
    SilentEffect saved;
    saved.setProgramName("Vocal");
    ASSERT_TRUE(writeBankFile(path, std::string(100'000, 'x')));
    SilentEffect loaded;
    EXPECT_FALSE(loadBank(loaded, path));
    ASSERT_TRUE(writeBankFile(path, R"({"version": 2})"));
    EXPECT_FALSE(loadBank(loaded, path)) << "an object that is no bank";
    EXPECT_FALSE(loadBank(loaded, path + ".missing"));

    ASSERT_TRUE(saveBank(saved, path));
    // The file is the effect's own chunk byte for byte, with nothing added around it.
    EXPECT_TRUE(readBankFile(path) == chunkOf(saved));
    EXPECT_THAT(namesIn(folder.path()), ElementsAre("Mix.fnx"));
    EXPECT_TRUE(loadBank(loaded, path));
    EXPECT_EQ(programName(loaded, 0), "Vocal");
}

TEST_F(BankFile, BankWithoutSlotsKeepsItsPresetsWhicheverWasCurrentBefore) {
    const std::string secondIsCurrent = R"({"settings": {"currentAB": 3, "currentPreset": 1},
        "presets": [{"parameters": {"kGain": 0.5}}, {"parameters": {"kGain": 0.25}}]})";
    for (const int before : {0, 1, 7}) {
        const auto plug = makePlug();
        plug->setProgram(before);
        // An edit that differs from the gains in the bank, so whatever survives the load can be
        // recognised.
        plug->setParameter(kGain, 0.75f);
        ASSERT_GT(loadChunk(*plug, secondIsCurrent), 0);

        EXPECT_EQ(plug->getProgram(), 1);
        EXPECT_EQ(plug->getParameter(kGain), 0.25f) << "before: " << before;
        // The bank names slot 3 as current but brings no slots, so each slot has to start from the
        // current preset.
        for (int slot = 0; slot < kNumABSlots; ++slot) {
            plug->switchABSlot(slot);
            EXPECT_EQ(plug->getParameter(kGain), 0.25f) << "slot " << slot;
        }
        // The bank has two presets, so program 7 is not replaced: it keeps 0.75 if it was the one
        // edited, and otherwise the 0.5 it started with.
        for (const auto& [program, gain] :
             {std::pair(0, 0.5f), {1, 0.25f}, {7, before == 7 ? 0.75f : 0.5f}}) {
            plug->setProgram(program);
            EXPECT_EQ(plug->getParameter(kGain), gain) << "program " << program;
        }
    }

    const auto fresh = makePlug();
    const auto edited = makePlug();
    edited->setProgram(1);
    edited->setParameter(kGain, 0.75f);
    for (const auto& plug : {&fresh, &edited}) ASSERT_TRUE(loadBank(**plug, FENWIX_EXAMPLE_BANK));
    // What was edited before must leave no trace, so both effects give the same bytes.
    EXPECT_TRUE(chunkOf(*edited) == chunkOf(*fresh));
}

TEST_F(BankFile, FailedSaveKeepsTheOldFileAndLeavesNothingBehind) {
    ASSERT_TRUE(writeBankFile(path, "old"));
    fs::create_directory(folder.path() / "Folder");

    // The limit ends with the lambda, before the test framework has anything to write.
    const bool fittedOnFullDisk = [&] {
        const FullDisk full;
        return writeBankFile(path, std::string(1000, 'x'));
    }();
    EXPECT_FALSE(fittedOnFullDisk);
    EXPECT_FALSE(writeBankFile(folder.path() / "Folder", "new"));
    EXPECT_FALSE(writeBankFile(folder.path() / "missing" / "Mix.fnx", "new"));

    EXPECT_EQ(readBankFile(path), "old");
    EXPECT_THAT(namesIn(folder.path()), UnorderedElementsAre("Mix.fnx", "Folder"));
}

TEST_F(BankFile, SaveThroughALinkReplacesTheFileBehindItAndKeepsItsPermissions) {
    const fs::path shelf = folder.path() / "shelf";
    fs::create_directory(shelf);
    ASSERT_TRUE(writeBankFile(shelf / "Mine.fnx", "old"));
    fs::permissions(shelf / "Mine.fnx", fs::perms(0600));
    // The target is relative to the folder of the link, which is the parent of the shelf.
    fs::create_symlink("shelf/Mine.fnx", path);

    SilentEffect saved;
    saved.setProgramName("Vocal");
    ASSERT_TRUE(saveBank(saved, path));
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_TRUE(readBankFile(shelf / "Mine.fnx") == chunkOf(saved));
    EXPECT_EQ(fs::status(shelf / "Mine.fnx").permissions(), fs::perms(0600));
    EXPECT_THAT(namesIn(shelf), ElementsAre("Mine.fnx"));
    EXPECT_THAT(namesIn(folder.path()), UnorderedElementsAre("Mix.fnx", "shelf"));

    // A new file gets what any new file would.
    const std::string fresh = folder.path() / "New.fnx";
    ASSERT_TRUE(saveBank(saved, fresh));
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 the
    // new file gets 0644.
    const auto mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms(0666 & ~mask));
}

TEST_F(BankFile, SavesKilledPartWayLeaveTheBankWholeAndOneDraftAtMost) {
    ASSERT_TRUE(writeBankFile(path, std::string(kSaveSize, 'a')));
    for (int round = 0; round < 40; ++round) {
        // The letters run from b to u and then start again, so neighbouring rounds differ and none
        // uses the a of the first save.
        const pid_t child = savesInChild(static_cast<char>('b' + round % 20), 1000);
        // Waits between 0 and 3500 microseconds, so that the kill lands at different points of a
        // save.
        std::this_thread::sleep_for(std::chrono::microseconds(500 * (round % 8)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const std::vector<std::string> names = namesIn(folder.path());
        // The bank and one draft. Over 40 rounds this also shows that the drafts of killed saves
        // do not pile up.
        ASSERT_LE(names.size(), 2u);
        ASSERT_TRUE(isWholeSave(*readBankFile(path), kSaveSize)) << "round " << round;
    }
    // A save that runs to its end also clears away a draft that a killed one left.
    ASSERT_TRUE(writeBankFile(path, "last"));
    EXPECT_THAT(namesIn(folder.path()), ElementsAre("Mix.fnx"));
    EXPECT_EQ(readBankFile(path), "last");
}

TEST_F(BankFile, SavesFromSeveralProcessesAtOnceEachLandWhole) {
    std::vector<pid_t> children;
    for (const char letter : {'p', 'q', 'r', 's'}) children.push_back(savesInChild(letter, 25));
    for (const pid_t child : children) {
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Any of the four letters may have come last, but it has to fill the whole file.
    EXPECT_TRUE(isWholeSave(*readBankFile(path), kSaveSize));
    EXPECT_THAT(namesIn(folder.path()), ElementsAre("Mix.fnx"));
}

TEST_F(BankFile, SavedDefaultBankGoesToTheInstallFolderAndStartsTheNextEffect) {
    const auto first = makePlug();
    EXPECT_STREQ(first->getDefaultBankPath(),
                 "C:\\Program Files\\Talmiron\\Fenwix\\Default Bank.fnx");
    first->setProgram(6);
    first->setParameter(kGain, 0.25f);
    ASSERT_TRUE(saveBank(*first, first->getDefaultBankPath()));
    EXPECT_THAT(namesIn(win32::installFolder()), ElementsAre("Default Bank.fnx"));

    // Nothing is loaded into this one by hand, so its program and gain come from the bank just
    // saved.
    const auto second = makePlug();
    EXPECT_EQ(second->getProgram(), 6);
    EXPECT_EQ(second->getParameter(kGain), 0.25f);
}

TEST_F(BankFile, FactoryBankInTheRegisteredFolderStandsInForAMissingDefault) {
    storeInRegistry("Path", folder.path());
    ASSERT_TRUE(writeBankFile(folder.path() / "Factory Bank.fnx", bankNamed("Factory")));
    EXPECT_EQ(programName(*makePlug(), 0), "Factory");

    // Both banks are there now, and the default goes before the factory one.
    ASSERT_TRUE(writeBankFile(folder.path() / "Default Bank.fnx", bankNamed("Mine")));
    EXPECT_EQ(programName(*makePlug(), 0), "Mine");
}

}  // namespace
}  // namespace fenwix::test
