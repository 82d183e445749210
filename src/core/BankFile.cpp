#include "core/BankFile.h"

#include <windows.h>

#include <utility>

#include "core/SettingsStore.h"
#include "core/StateChunk.h"
#include "vst/AudioEffectX.h"

namespace fenwix {

namespace {

constexpr int kFolderCapacity = 2048;

/// Each try waits for another save of the same bank to end; one that has just moved its file into
/// place leaves nothing to wait for, so a few tries are always enough.
constexpr int kLockAttempts = 100;

/// Other handles on the file may read it, write it, and move or remove it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

constexpr DWORD kWholeFile = 0xFFFFFFFF;

/// A file that stays open for as long as this lives.
class OpenFile {
public:
    OpenFile(const std::string& path, DWORD access, DWORD disposition,
             DWORD share = FILE_SHARE_READ, const OpenFile* model = nullptr)
        : handle(CreateFileA(path.c_str(), access, share, nullptr, disposition,
                             FILE_ATTRIBUTE_NORMAL, model ? model->handle : nullptr)) {}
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

    /// Replaces whatever the file held. True only when every byte has reached the disk.
    bool rewriteThrough(std::string_view bytes) {
        const auto length = static_cast<DWORD>(bytes.size());
        DWORD done = 0;
        return SetEndOfFile(handle) && WriteFile(handle, bytes.data(), length, &done, nullptr) &&
               done == length && FlushFileBuffers(handle);
    }

    /// The file itself, behind any links that led to it.
    std::optional<std::string> finalPath() const {
        std::string path(kFolderCapacity, '\0');
        const DWORD length =
            GetFinalPathNameByHandleA(handle, path.data(), static_cast<DWORD>(path.size()), 0);
        if (length == 0 || length >= path.size()) return std::nullopt;
        path.resize(length);
        return path;
    }

    /// Waits until no other save holds this file.
    bool lock() {
        OVERLAPPED range{};
        return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, kWholeFile, kWholeFile, &range);
    }

    /// Whether `path` still names this file, rather than another or none.
    bool isAt(const std::string& path) const {
        const OpenFile named(path, 0, OPEN_EXISTING, kShareAll);
        BY_HANDLE_FILE_INFORMATION mine{};
        BY_HANDLE_FILE_INFORMATION theirs{};
        return named.isOpen() && GetFileInformationByHandle(handle, &mine) &&
               GetFileInformationByHandle(named.handle, &theirs) &&
               mine.dwVolumeSerialNumber == theirs.dwVolumeSerialNumber &&
               mine.nFileIndexHigh == theirs.nFileIndexHigh &&
               mine.nFileIndexLow == theirs.nFileIndexLow;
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
    // Through a link, the file it leads to is replaced and the link stays. The old file lends the
    // new one its permissions, so that a bank the user keeps private stays so.
    const OpenFile existing(path, GENERIC_READ, OPEN_EXISTING, kShareAll);
    const std::string target = existing.isOpen() ? existing.finalPath().value_or(path) : path;

    // One name for the draft, so that a save that was killed leaves one file, which the next save
    // of the bank takes over. The lock keeps two saves from writing into it at once.
    const std::string draftPath = target + ".tmp";
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        OpenFile draft(draftPath, GENERIC_WRITE, OPEN_ALWAYS, kShareAll,
                       existing.isOpen() ? &existing : nullptr);
        if (!draft.isOpen() || !draft.lock()) return false;

        // The save that held the lock before has moved its draft into place, or removed it.
        if (!draft.isAt(draftPath)) continue;

        const bool isSaved =
            draft.rewriteThrough(bytes) &&
            (existing.isOpen()
                 ? ReplaceFileA(target.c_str(), draftPath.c_str(), nullptr, 0, nullptr, nullptr)
                 : MoveFileExA(draftPath.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
        if (!isSaved) DeleteFileA(draftPath.c_str());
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
