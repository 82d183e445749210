#include <gmock/gmock.h>

#include <optional>

#include "support/TemporaryFolder.h"

namespace {

/// Gives every test an empty registry and install folder of its own.
class FreshSettings : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { settings.emplace(); }

    std::optional<fenwix::test::TemporarySettings> settings{std::in_place};
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings);
    return RUN_ALL_TESTS();
}
