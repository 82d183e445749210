/*
 * Loads a test module twice and checks that its functions and text resources are found through its
 * own handle, apart from those of the program. A null handle stands for the program itself.
 * Libraries that cannot be found must give a null handle and an error code.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace fenwix::test {
namespace {

std::string textOf(HMODULE module, LPCSTR name) {
    const HRSRC resource = FindResourceA(module, name, "text");
    if (!resource) return "missing";
    return {static_cast<const char*>(LockResource(LoadResource(module, resource))),
            SizeofResource(module, resource)};
}

TEST(Modules, EachHasItsOwnResourcesForAsLongAsItIsLoaded) {
    for (int load = 0; load < 2; ++load) {
        const HMODULE module = LoadLibraryA(FENWIX_TEST_MODULE);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(GetProcAddress(module, "ownHandle")(), reinterpret_cast<INT_PTR>(module));
        EXPECT_EQ(GetProcAddress(module, "absent"), nullptr);

        EXPECT_EQ(textOf(module, "note"), "module\n");
        EXPECT_EQ(textOf(module, MAKEINTRESOURCEA(101)), "module\n");
        EXPECT_EQ(textOf(nullptr, "note"), "program\n");
        EXPECT_EQ(textOf(nullptr, MAKEINTRESOURCEA(101)), "missing");
        EXPECT_EQ(FindResourceA(module, "note", "png"), nullptr);

        ASSERT_TRUE(FreeLibrary(module));
        // The handle is stale here, and a lookup through it must miss. The second round then shows
        // that loading again restores the resources.
        EXPECT_EQ(textOf(module, "note"), "missing");
    }
}

TEST(Modules, MissingLibraryIsAnError) {
    for (const char* path : {"/no/such/library.so", "", "D:\\library.dll"}) {
        EXPECT_EQ(LoadLibraryA(path), nullptr) << path;
        EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
    }
}

}  // namespace
}  // namespace fenwix::test
