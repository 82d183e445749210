/*
 * Checks the plug-in as a loaded module: its exported symbols, the group and types it describes,
 * what is left after unloading, and how its start copes when memory runs out. Replaced global
 * operators new and delete serve the whole process, so a test can make allocations inside the
 * module fail by arming a shared countdown or flag. startGroup runs one start under such a failure
 * and disarms both switches before it returns. Tests that call the module through raw pointers
 * hold it with LoadLibraryA until their last call.
 */
#include <dlfcn.h>
#include <gmock/gmock.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "support/HostedPlugIn.h"
#include "support/TestWindow.h"

// The sanitizers bring their own allocators, which these would clash with.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FENWIX_OWN_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define FENWIX_OWN_ALLOCATOR 0
#endif
#endif
#ifndef FENWIX_OWN_ALLOCATOR
#define FENWIX_OWN_ALLOCATOR 1
#endif

namespace {

/// Allocations that C++ makes in any module, the plug-in's included, fail on request: the throwing
/// kind once a countdown runs out, the kind that answers null for as long as a flag is set.
std::atomic<int> gThrowingCountdown{-1};
std::atomic<bool> gNullAnswers{false};
// Set by any forced failure and cleared at the beginning of startGroup, which lets a test tell a
// start that coped from one that never reached the failing allocation.
std::atomic<bool> gHasFailed{false};

// A countdown of 2 lets two throwing allocations pass: the calls see 2, 1 and 0, and the third
// fails and leaves -1. The test for >= 0 comes first, so a disarmed counter stays at -1 instead of
// being decremented further.
[[maybe_unused]] void* allocate(std::size_t size, bool answersNull) noexcept {
    const bool fails = answersNull ? gNullAnswers.load()
                                   : gThrowingCountdown.load() >= 0 && gThrowingCountdown-- == 0;
    if (fails) {
        gHasFailed = true;
        return nullptr;
    }
    // malloc(0) may return null, which operator new would take for a failure and turn into
    // bad_alloc.
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

#if FENWIX_OWN_ALLOCATOR
void* operator new(std::size_t size) {
    if (void* memory = allocate(size, false)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Goes through the single form, so an array uses up exactly one step of the countdown.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, true);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, true);
}
// The memory of these comes from malloc, whatever the compiler believes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop
#endif

namespace fenwix::test {
namespace {

using protools::PlugInLibrary;

// RTLD_NOLOAD yields a handle only if the module is already resident, but that handle counts as a
// reference. Without the dlclose this probe would itself keep the module loaded.
bool isLoaded() {
    void* module = dlopen(plugInPath().c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (module) dlclose(module);
    return module != nullptr;
}

// Sets one bit per selector: {8, 29} gives 0x20000100. The shifted one has 64 bits because
// selectors go up to 48, beyond the width of an int.
constexpr std::uint64_t gestalts(std::initializer_list<int> selectors) {
    std::uint64_t bits = 0;
    for (const int selector : selectors) bits |= std::uint64_t{1} << selector;
    return bits;
}

TEST(Module, ExportsOnlyItsEntryPoints) {
    // FENWIX_NM is a string literal joined to the options at compile time. The quotes keep a path
    // with spaces in one piece.
    const std::string command = FENWIX_NM " -D --defined-only -j '" + plugInPath() + "'";
    FILE* listing = popen(command.c_str(), "r");
    ASSERT_NE(listing, nullptr);
    std::vector<std::string> symbols;
    // The width of 255 leaves room for the terminating zero in the buffer.
    for (char name[256]; std::fscanf(listing, "%255s", name) == 1;) symbols.emplace_back(name);
    // pclose returns the exit status of the command, so a listing that broke off with an error is
    // not compared.
    ASSERT_EQ(pclose(listing), 0);

    EXPECT_THAT(symbols,
                testing::UnorderedElementsAre("NewPlugIn", "WinPlugInOpen", "WinPlugInClose",
                                              "_PI_GetRoutineDescriptor"));
}

TEST(Module, NamesItsMakerAndOffersFourTypes) {
    const PlugInLibrary library(plugInPath());
    const GroupInfo group = library.group();
    EXPECT_STREQ(group.manufacturerName, "Talmiron\nTLM");
    EXPECT_EQ(group.manufacturerID, 0x544C4D41u);
    EXPECT_STREQ(group.productName, "Talmiron Fenwix\nFenwix");
    EXPECT_STREQ(group.baseName, "Plug-Ins/Talmiron/Talmiron Fenwix/1");
    EXPECT_EQ(group.gestalts, gestalts({14}));

    // The id is taken as an array of five characters, so that only four-letter codes with their
    // terminator compile.
    const auto type = [](const char(&id)[5], const char* name, bool isRealTime, int channels,
                         std::uint64_t selectors) {
        return testing::FieldsAre(MakeCode(id), MakeCode("FNXA"), MakeCode("FNXA"),
                                  testing::StrEq(name), isRealTime, 6, channels, channels,
                                  selectors);
    };
    EXPECT_THAT(library.types(),
                testing::ElementsAre(
                    type("RTMN", "Talmiron Fenwix\nFenwix", true, 1, gestalts({8, 29, 48})),
                    type("RTST", "Talmiron Fenwix\nFenwix", true, 2, gestalts({8, 29, 48})),
                    type("ASMN", "Talmiron Fenwix Mono\nFenwix Mono", false, 1, gestalts({8, 29})),
                    type("ASST", "Talmiron Fenwix Stereo\nFenwix Stereo", false, 2,
                         gestalts({8, 29, 48}))));
}

TEST(Module, LeavesNothingBehindAndLoadsAgain) {
    TestWindow window(100, 100);
    // Counted after the test's own window exists, so that the window belongs to the baseline of
    // both rounds.
    const win32::LiveObjects before = win32::liveObjects();
    for (int round = 0; round < 2; ++round) {
        {
            // The inner scope destroys the plug-in before the checks below, which need its module
            // unloaded and its objects released. The second round shows that the first left
            // nothing that hinders another load.
            HostedPlugIn plugIn;
            plugIn.instance.openEditor(window.handle());
            window.click({300, 200});
            plugIn.set("Mode", 1);
            plugIn.addPeak(1, 1000, 6);
            plugIn.settle();
            EXPECT_NEAR(plugIn.gainAt(1000), 6, 0.02);
            EXPECT_TRUE(isLoaded());
        }
        EXPECT_FALSE(isLoaded());
        EXPECT_EQ(win32::liveObjects(), before);
    }
}

using NewPlugInEntry = std::int16_t (*)(std::int32_t);

/// The result of one start of the group, and whether an allocation failed on the way.
std::pair<int, bool> startGroup(NewPlugInEntry newPlugIn) {
    gHasFailed = false;
    const int result = newPlugIn(0);
    // Disarmed at once: a countdown that the start did not use up would otherwise strike one of
    // the test's own allocations.
    gThrowingCountdown = -1;
    gNullAnswers = false;
    return {result, gHasFailed.load()};
}

TEST(Module, StartFailsWithTheRightCodeAndTheNextStartIsWhole) {
    if (!FENWIX_OWN_ALLOCATOR) GTEST_SKIP() << "the sanitizer's allocator cannot be made to fail";

    // This handle keeps the module resident, so the entry point and the routine table stay valid
    // while the libraries below come and go.
    const HMODULE module = LoadLibraryA(plugInPath().c_str());
    const auto newPlugIn = reinterpret_cast<NewPlugInEntry>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, "NewPlugIn")));
    const PlugInRoutines& routines = PlugInLibrary(plugInPath()).routines();
    // After a failed start, the next one has to succeed without a failed allocation and offer all
    // four types. The library at the end goes out of scope immediately, so that the next attempt
    // does not find this group still open.
    const auto expectWholeGroup = [&](const std::string& after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(startGroup(newPlugIn), std::pair(0, false));
        GroupInfo info{};
        EXPECT_EQ(routines.getGroupInfo(&info), kHostOk);
        EXPECT_EQ(info.typeCount, 4);
        const PlugInLibrary closesIt(plugInPath());
    };

    // A null answer is reported as -7003, whereas a thrown bad_alloc in the loop below becomes
    // -7401.
    gNullAnswers = true;
    EXPECT_EQ(startGroup(newPlugIn), std::pair(-7003, true));
    expectWholeGroup("no memory for the group");

    // Every allocation of the start in turn, until one start needs no more than those before it.
    for (int countdown = 0;; ++countdown) {
        // Zero fails the first throwing allocation of the start, one the second, and so on,
        // however many there are.
        gThrowingCountdown = countdown;
        const auto [result, hasFailed] = startGroup(newPlugIn);
        if (!hasFailed) {
            EXPECT_EQ(result, 0);
            const PlugInLibrary closesIt(plugInPath());
            break;
        }
        EXPECT_EQ(result, -7401) << "allocation " << countdown;
        expectWholeGroup("allocation " + std::to_string(countdown) + " failed");
    }
    FreeLibrary(module);
}

TEST(Module, GroupLivesUntilTheLastClose) {
    const HMODULE keptLoaded = LoadLibraryA(plugInPath().c_str());
    const PlugInRoutines* routines = nullptr;
    {
        const PlugInLibrary first(plugInPath());
        // This temporary library opens and closes while the first is still open, and must not take
        // the group with it.
        routines = &PlugInLibrary(plugInPath()).routines();
        EXPECT_EQ(first.group().typeCount, 4);

        CProcess* process = nullptr;
        // An unknown type is answered as such, which shows that the group is still there to look
        // it up.
        EXPECT_EQ(routines->createProcess(MakeCode("none"), 1, kHostedRate, &process),
                  kHostErrorUnknownType);
    }
    GroupInfo info{};
    // Both libraries are closed now, but the module is still resident, so the call is valid and
    // reports the missing group.
    EXPECT_EQ(routines->getGroupInfo(&info), -7003);
    FreeLibrary(keptLoaded);
}

}  // namespace
}  // namespace fenwix::test
