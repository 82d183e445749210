/*
 * Plays random host calls against four plug-in inserts at once and checks that each one recovers
 * and that unloading leaves nothing behind. A round first parks one insert in slot 0, which the
 * test thread tests, perhaps replaces and renders itself, while an audio thread renders the other
 * three. All inserts draw from one Chance and share one list of banks, so state saved by one can
 * be loaded by another.
 */
#include <gtest/gtest.h>

#include <memory>

#include "abuse/HostileInsert.h"
#include "win32/FileChooser.h"

namespace fenwix::test {
namespace {

constexpr int kUsualCalls = 1600;
constexpr int kCallsPerRound = 200;
constexpr int kInsertCount = 4;

/// A project with a few inserts. In each round one of them is replaced while the others play.
class HostileProject {
public:
    explicit HostileProject(Chance& chance) : chance(chance) {
        for (auto& insert : inserts) insert = newInsert();
    }

    void playRound() {
        // The swap has to come before the thread starts, because the thread reads slots 1 to 3
        // without a lock.
        std::swap(inserts[0], chance.among(inserts));
        const AudioThread thread([this] {
            for (int i = 1; i < kInsertCount; ++i) inserts[i]->renderBlock();
        });

        // The one insert that the audio thread leaves alone renders between the calls instead,
        // which a seed repeats exactly.
        inserts[0]->expectRecovery();
        // Replacing is possible while audio runs because the thread never reads slot 0. The new
        // insert is built before the old one is destroyed, so five exist for a moment.
        if (!chance.oneIn(3)) inserts[0] = newInsert();
        for (int call = 0; call < kCallsPerRound; ++call) {
            chance.among(inserts)->makeOneCall();
            if (chance.oneIn(8)) inserts[0]->renderBlock();
        }
    }

    void closeInAnyOrder() {
        for (int left = kInsertCount; left > 0; --left) {
            std::swap(inserts[left - 1], inserts[chance.below(left)]);
            inserts[left - 1]->expectRecovery();
            inserts[left - 1].reset();
        }
    }

private:
    std::unique_ptr<HostileInsert> newInsert() {
        // Types are handed out in turn across rounds: with three types, the fourth insert gets the
        // first type again.
        const FourCharCode type = types[made++ % types.size()].typeID;
        return std::make_unique<HostileInsert>(library, type, chance, banks);
    }

    Chance& chance;
    // Declared before the inserts and so destroyed after them, as they refer to the library and to
    // the banks.
    protools::PlugInLibrary library{plugInPath()};
    std::vector<TypeInfo> types = library.types();
    std::size_t made = 0;
    std::vector<std::string> banks;
    std::unique_ptr<HostileInsert> inserts[kInsertCount];
};

TEST(HostileHostThreads, EveryTypeRecoversAndTheModuleLeavesNothingBehind) {
    SCOPED_TRACE("seed " + std::to_string(chosenSeed()));
    const win32::FileChooser cancels([](const win32::FileRequest&) { return std::nullopt; });
    const win32::LiveObjects before = win32::liveObjects();
    Chance chance(chosenSeed());
    {
        HostileProject project(chance);
        const int calls = chosenSteps(kUsualCalls);
        // Whole rounds are played: 1600 calls make 8 rounds, and 1601 would make 9.
        for (int done = 0; done < calls && !HasFailure(); done += kCallsPerRound) {
            SCOPED_TRACE("in the round from call " + std::to_string(done));
            project.playRound();
        }
        project.closeInAnyOrder();
    }
    EXPECT_EQ(win32::liveObjects(), before);
    EXPECT_TRUE(win32::isCursorVisible());
}

}  // namespace
}  // namespace fenwix::test
