/*
 * Saves the state of a hosted plug-in as a chunk and loads it into another instance, or offers bad
 * data and checks that nothing moved. The calls go through the PlugInRoutines table, as a host
 * would make them, or through the helpers of HostedPlugIn. getChunkSize has to come before
 * getChunk, which must keep to the size that was reported.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <span>

#include "support/HostedPlugIn.h"

namespace fenwix::test {
namespace {

constexpr FourCharCode kStateID = MakeCode("Fnwx");

TEST(Chunk, CarriesTheSoundAndTheControlsToAnotherInstance) {
    // With this preference the slot's values reach the host by no automation.
    storePreferences(R"({"A/B Automation": 0})");
    HostedPlugIn source;
    // The slot is chosen first, so that the peak lands in slot 2 and not in the one that was
    // active at the start.
    source.set("A/B", 2);
    source.addPeak(7, 2000, -9);

    ChunkInfo info{};
    ASSERT_EQ(source.instance.call(&PlugInRoutines::getChunkInfo, 1, &info), kHostOk);
    EXPECT_EQ(info.id, kStateID);
    EXPECT_STREQ(info.name, "Plugin Chunk");
    EXPECT_THAT(source.bank(), testing::StartsWith("ZIP "));

    HostedPlugIn copy("ASMN");
    copy.loadBank(source.bank());
    copy.settle();
    EXPECT_NEAR(copy.gainAt(2000), -9, 0.05);
    EXPECT_NEAR(copy.get("Band7 Gain"), -9, 1e-3);
    EXPECT_EQ(copy.get("A/B"), 2);
}

TEST(Chunk, UnreadableOneIsRefusedAndChangesNothing) {
    HostedPlugIn plugIn;
    plugIn.set("Gain", 3);
    const std::string before = plugIn.bank();

    // The header is refused by its size alone, and a negative size must not pass as a huge
    // unsigned one.
    for (const std::int32_t size : {INT32_MIN, 0, 55, 56}) {
        const SFicPlugInChunk header{.totalSize = size};
        EXPECT_LT(plugIn.instance.call(&PlugInRoutines::setChunk, kStateID, &header), 0) << size;
    }
    // The second text begins like a real bank and breaks off halfway, so a good start must not be
    // enough to begin changing the state.
    for (const std::string& data : {std::string("no bank"), before.substr(0, before.size() / 2)}) {
        EXPECT_THROW(plugIn.loadBank(data), protools::PlugInError);
    }
    EXPECT_EQ(plugIn.bank(), before);
}

TEST(Chunk, NeverOutgrowsTheSizeThatWasReported) {
    HostedPlugIn plugIn;
    std::int32_t size = 0;
    ASSERT_EQ(plugIn.instance.call(&PlugInRoutines::getChunkSize, kStateID, &size), kHostOk);
    // The state grows between the report of the size and the fetch, so getChunk has to deliver no
    // more than was promised.
    for (int band = 1; band <= 32; ++band) plugIn.addPeak(band, 31.7 * band, 0.37 * band);

    // The memory is zeroed and larger than the chunk, so a write past the reported size leaves a
    // trace in the bytes checked below.
    std::vector<SFicPlugInChunk> memory(1000);
    ASSERT_EQ(plugIn.instance.call(&PlugInRoutines::getChunk, kStateID, memory.data()), kHostOk);
    EXPECT_EQ(memory.front().totalSize, size);
    const auto bytes = std::as_bytes(std::span(memory));
    EXPECT_TRUE(std::ranges::all_of(bytes.subspan(size), [](auto b) { return b == std::byte{0}; }));

    // A repeated fetch without asking for the size again is refused. The bank has outgrown the old
    // size by now, as the next line confirms.
    EXPECT_LT(plugIn.instance.call(&PlugInRoutines::getChunk, kStateID, memory.data()), 0);
    EXPECT_GT(plugIn.bank().size(), static_cast<std::size_t>(size));
}

TEST(Chunk, ControlSettingsRestoreAllButTheMasterBypass) {
    HostedPlugIn source;
    source.set("A/B", 1);
    source.set("Gain", -6);
    source.set("Bypass", 1);

    HostedPlugIn copy;
    copy.instance.setChunk(kControlSettingsChunkID, source.instance.chunk(kControlSettingsChunkID));
    // The source was bypassed when it was saved. Hearing -6 dB in the copy shows that Gain came
    // across and Bypass did not.
    EXPECT_NEAR(copy.gainAt(1000), -6, 0.001);
    EXPECT_THROW(copy.instance.chunk(MakeCode("none")), protools::PlugInError);
}

}  // namespace
}  // namespace fenwix::test
