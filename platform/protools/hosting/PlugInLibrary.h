#pragma once

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "protools/PlugInInterface.h"

namespace protools {

/// A plug-in has answered a call with an error code.
class PlugInError : public std::runtime_error {
public:
    PlugInError(std::string_view action, HostResult code);

    HostResult code() const { return result; }

private:
    HostResult result;
};

/// Throws PlugInError unless `result` means success. `action` completes "the plug-in could not".
void require(HostResult result, std::string_view action);

/// A plug-in module, loaded and open for as long as this object lives. It must outlive its
/// instances. Control thread.
class PlugInLibrary {
public:
    /// Throws std::runtime_error when the file is no plug-in or does not open.
    explicit PlugInLibrary(const std::string& path);
    ~PlugInLibrary();

    PlugInLibrary(const PlugInLibrary&) = delete;
    PlugInLibrary& operator=(const PlugInLibrary&) = delete;

    GroupInfo group() const;
    std::vector<TypeInfo> types() const;

    /// Throws PlugInError for an ID that the module does not offer.
    TypeInfo type(FourCharCode typeID) const;

    const PlugInRoutines& routines() const { return *table; }

private:
    struct Unload {
        void operator()(HMODULE loaded) const { FreeLibrary(loaded); }
    };

    std::unique_ptr<std::remove_pointer_t<HMODULE>, Unload> module;
    const PlugInRoutines* table = nullptr;
    decltype(&WinPlugInClose) close = nullptr;
};

}  // namespace protools
