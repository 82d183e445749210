#include <dlfcn.h>
#include <gmock/gmock.h>

#include <cstdio>

#include "support/HostedPlugIn.h"
#include "support/TestWindow.h"

namespace fenwix::test {
namespace {

using protools::PlugInLibrary;

bool isLoaded() {
    void* module = dlopen(plugInPath().c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (module) dlclose(module);
    return module != nullptr;
}

constexpr std::uint64_t gestalts(std::initializer_list<int> selectors) {
    std::uint64_t bits = 0;
    for (const int selector : selectors) bits |= std::uint64_t{1} << selector;
    return bits;
}

TEST(Module, ExportsOnlyItsEntryPoints) {
    const std::string command = FENWIX_NM " -D --defined-only -j '" + plugInPath() + "'";
    FILE* listing = popen(command.c_str(), "r");
    ASSERT_NE(listing, nullptr);
    std::vector<std::string> symbols;
    for (char name[256]; std::fscanf(listing, "%255s", name) == 1;) symbols.emplace_back(name);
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
    const win32::LiveObjects before = win32::liveObjects();
    for (int round = 0; round < 2; ++round) {
        {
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

TEST(Module, GroupLivesUntilTheLastClose) {
    const HMODULE keptLoaded = LoadLibraryA(plugInPath().c_str());
    const PlugInRoutines* routines = nullptr;
    {
        const PlugInLibrary first(plugInPath());
        routines = &PlugInLibrary(plugInPath()).routines();
        EXPECT_EQ(first.group().typeCount, 4);

        CProcess* process = nullptr;
        EXPECT_EQ(routines->createProcess(MakeCode("none"), 1, kHostedRate, &process),
                  kHostErrorUnknownType);
    }
    GroupInfo info{};
    EXPECT_EQ(routines->getGroupInfo(&info), -7003);
    FreeLibrary(keptLoaded);
}

}  // namespace
}  // namespace fenwix::test
