#pragma once

#include <filesystem>

namespace fenwix::test {

/// A new, empty folder that is removed with everything in it when this object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();

    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};

/// Points the registry and the install folder at a temporary folder, so that nothing can read or
/// touch the user's own settings.
class TemporarySettings {
public:
    TemporarySettings();

private:
    TemporaryFolder home;
};

}  // namespace fenwix::test
