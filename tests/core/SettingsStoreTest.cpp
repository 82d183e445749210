/*
 * Tests the settings store against the real registry: a case writes text under the test key,
 * starts a store from the schema resource and compares what it answers or writes back. Starting a
 * second store stands for restarting the process, so only what reached the registry survives. The
 * later tests cover the bounded registry read, the listing of the schema and the answers for a
 * setting without a value.
 */
#include "core/SettingsStore.h"

#include <gmock/gmock.h>

#include <string>

#include "Registry.h"
#include "core/Resources.h"

namespace fenwix::test {
namespace {

/// A store as a newly started process has it.
SettingsStore startedStore() {
    SettingsStore store;
    store.initSchema(loadResourceData("defaults", "json").value());
    return store;
}

std::string storedGlobals() {
    char text[8192];
    readRegistryString(sizeof text, kRegistryKey, "globals", text);
    return text;
}

TEST(SettingsStore, FirstRunStoresTheDefaultsAndChangesOutliveTheStore) {
    SettingsStore store = startedStore();
    EXPECT_THAT(storedGlobals(),
                testing::StartsWith(R"({"MouseWheel Sensitivity":0,"Meter Type")"));
    EXPECT_THAT(storedGlobals(), testing::EndsWith(R"("Refresh Rate":2,"A/B Automation":1})"));

    // The lower-case name must find the same setting, as names match whatever their case.
    store.set("meter type", 2);
    EXPECT_EQ(startedStore().get("Meter Type"), 2);
}

TEST(SettingsStore, OlderSettingsFallBackOnTheSchemaWithoutBeingMerged) {
    storeInRegistry("globals", R"({"Meter Type":3})");
    SettingsStore store = startedStore();

    EXPECT_EQ(store.get("Meter Type"), 3);
    EXPECT_EQ(store.get("refresh rate"), 2);
    EXPECT_EQ(store.get("Clip threshold"), -2);

    store.set("Clip threshold", 0);
    // Only the stored key and the changed one are written; defaults answered from the schema stay
    // out of the text.
    EXPECT_EQ(storedGlobals(), R"({"Meter Type":3,"Clip threshold":0})");
}

TEST(SettingsStore, PreferencesCanBeSavedWhateverWasStored) {
    const std::string cases[] = {
        "not JSON",
        "7",
        "[1,2]",
        R"({"Refresh Rate":1e999,"Meter Type":"VU"})",
        R"({"Refresh Rate":0})" + std::string(9000, ' '),
    };
    // The last case is valid JSON holding 0, yet 2 is expected: text that long is dropped whole,
    // not cut and parsed.
    for (const std::string& stored : cases) {
        SCOPED_TRACE(stored.substr(0, 40));
        storeInRegistry("globals", stored);
        SettingsStore store = startedStore();
        EXPECT_EQ(store.get("Refresh Rate"), 2);

        store.set("Meter Type", 1);
        EXPECT_EQ(startedStore().get("Meter Type"), 1);
        EXPECT_EQ(startedStore().get("Refresh Rate"), 2);
    }
}

TEST(SettingsStore, RegistryTextIsAlwaysTerminated) {
    const std::pair<std::string, const char*> cases[] = {
        {"abc", "abc"}, {{"abcd", 5}, "abcd"}, {"abcde", ""}, {"abcdef", ""}, {{"", 1}, ""},
    };
    // Each value is read into five bytes. "abc" gains a terminator and "abcd" brings its own as
    // the fifth byte, but "abcde" leaves no room for one, so the text comes back empty and the
    // read returns false. A lone terminator also counts as nothing read.
    for (const auto& [stored, expected] : cases) {
        storeInRegistry("Path", stored);
        char text[5] = {'x', 'x', 'x', 'x', 'x'};
        EXPECT_EQ(readRegistryString(sizeof text, kRegistryKey, "Path", text), *expected != '\0');
        EXPECT_STREQ(text, expected);
    }
}

TEST(SettingsStore, ListsTheSchema) {
    const SettingsStore store = startedStore();
    ASSERT_EQ(store.count(), 42);
    for (int i = 0; i < store.count(); ++i) {
        EXPECT_NE(store.valueLabelAt(i, store.get(store.nameAt(i))), nullptr) << store.nameAt(i);
    }
    // Setting 1 has values 0 to 3, so label 4 is the first past the end and must be null, just as
    // name 42 is.
    EXPECT_EQ(store.valueCountAt(1), 4);
    EXPECT_STREQ(store.valueLabelAt(1, 3), "BBC");
    EXPECT_EQ(store.valueLabelAt(1, 4), nullptr);
    EXPECT_EQ(store.pageAt(41), 3);
    EXPECT_EQ(store.nameAt(42), nullptr);
}

// The answers differ by cause: -1 after an empty schema, even for a name just set, 0 once an empty
// object of globals is loaded, and -3 when the schema lists the name without a default.
TEST(SettingsStore, SaysWhyItHasNoValue) {
    EXPECT_EQ(loadResourceData("missing", "json"), std::nullopt);

    SettingsStore store;
    store.initSchema("");
    store.set("a", 1);
    EXPECT_EQ(store.get("a"), -1);

    storeInRegistry("globals", "{}");
    store.loadGlobals();
    EXPECT_EQ(store.get("a"), 0);

    store.initSchema(R"({"a": {}})");
    EXPECT_EQ(store.get("a"), -3);
}

}  // namespace
}  // namespace fenwix::test
