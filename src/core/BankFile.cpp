#include "core/BankFile.h"

#include <windows.h>

#include <utility>

#include "core/SettingsStore.h"
#include "core/StateChunk.h"
#include "vst/AudioEffectX.h"

namespace fenwix {

namespace {

constexpr int kFolderCapacity = 2048;

/// A save that was killed may have left its temporary file, so further names are tried.
constexpr int kTemporaryNameAttempts = 100;

/// A file that stays open for as long as this lives.
class OpenFile {
public:
    OpenFile(const std::string& path, DWORD access, DWORD disposition)
        : handle(CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                             FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~OpenFile() { close(); }

    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isOpen() const { return handle != INVALID_HANDLE_VALUE; }

    std::optional<std::string> readAll(LONGLONG sizeLimit) {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(handle, &size) || size.QuadPart > sizeLimit) return std::nullopt;

        const auto length = static_cast<DWORD>(size.QuadPart);
        std::string bytes(length, '\0');
        DWORD done = 0;
        if (!ReadFile(handle, bytes.data(), length, &done, nullptr) || done != length) {
            return std::nullopt;
        }
        return bytes;
    }

    /// True only when every byte has reached the disk.
    bool writeThrough(std::string_view bytes) {
        const auto length = static_cast<DWORD>(bytes.size());
        DWORD done = 0;
        return WriteFile(handle, bytes.data(), length, &done, nullptr) && done == length &&
               FlushFileBuffers(handle);
    }

    bool close() { return isOpen() && CloseHandle(std::exchange(handle, INVALID_HANDLE_VALUE)); }

private:
    HANDLE handle;
};

bool applyBank(AudioEffect& effect, const std::string& bytes) {
    return effect.setChunk(bytes.data(), static_cast<int>(bytes.size()), false) > 0;
}

std::string installFolder(const SettingsStore& store, const AudioEffectX& effect) {
    char folder[kFolderCapacity];
    if (readRegistryString(kFolderCapacity, store.getKeyPath(), "Path", folder)) return folder;

    char vendor[kVstTextCapacity] = {};
    char product[kVstTextCapacity] = {};
    effect.getVendorString(vendor);
    effect.getProductString(product);
    return std::string("C:\\Program Files\\") + vendor + "\\" + product;
}

}  // namespace

std::optional<std::string> readBankFile(const std::string& path) {
    OpenFile file(path, GENERIC_READ, OPEN_EXISTING);
    return file.isOpen() ? file.readAll(kMaxInflatedSize) : std::nullopt;
}

bool writeBankFile(const std::string& path, std::string_view bytes) {
    const std::string stem = path + "." + std::to_string(GetCurrentProcessId()) + "-";
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const std::string temporary = stem + std::to_string(attempt) + ".tmp";
        OpenFile file(temporary, GENERIC_WRITE, CREATE_NEW);
        if (!file.isOpen()) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return false;
        }

        const bool isWritten = file.writeThrough(bytes);
        const bool isSaved = file.close() && isWritten &&
                             MoveFileExA(temporary.c_str(), path.c_str(),
                                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!isSaved) DeleteFileA(temporary.c_str());
        return isSaved;
    }
    return false;
}

bool loadBank(AudioEffect& effect, const std::string& path) {
    const std::optional<std::string> bytes = readBankFile(path);
    return bytes && applyBank(effect, *bytes);
}

bool saveBank(AudioEffect& effect, const std::string& path) {
    void* data = nullptr;
    const int size = effect.getChunk(&data, false);
    return size > 0 &&
           writeBankFile(path, {static_cast<const char*>(data), static_cast<std::size_t>(size)});
}

void loadDefaultBank(const SettingsStore& store, std::string& path, AudioEffectX& effect) {
    const std::string folder = installFolder(store, effect);
    path = folder + "\\Default Bank.fnx";

    std::optional<std::string> bytes = readBankFile(path);
    if (!bytes) bytes = readBankFile(folder + "\\Factory Bank.fnx");
    if (bytes) applyBank(effect, *bytes);
}

}  // namespace fenwix
