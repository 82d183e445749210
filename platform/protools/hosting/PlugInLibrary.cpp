#include "protools/hosting/PlugInLibrary.h"

#include <bit>

#include "protools/hosting/HostConnection.h"

namespace protools {
namespace {

template <class Function>
Function* entryPoint(HMODULE module, const char* name) {
    const FARPROC address = GetProcAddress(module, name);
    if (!address) throw std::runtime_error(std::string("the plug-in does not export ") + name);
    return std::bit_cast<Function*>(address);
}

}  // namespace

PlugInError::PlugInError(std::string_view action, HostResult code)
    : std::runtime_error("the plug-in could not " + std::string(action) + " (error " +
                         std::to_string(code) + ")"),
      result(code) {}

void require(HostResult result, std::string_view action) {
    if (result != kHostOk) throw PlugInError(action, result);
}

PlugInLibrary::PlugInLibrary(const std::string& path) : module(LoadLibraryA(path.c_str())) {
    if (!module) throw std::runtime_error("cannot load the plug-in " + path);
    const auto open = entryPoint<decltype(WinPlugInOpen)>(module.get(), "WinPlugInOpen");
    close = entryPoint<decltype(WinPlugInClose)>(module.get(), "WinPlugInClose");
    table =
        entryPoint<decltype(_PI_GetRoutineDescriptor)>(module.get(), "_PI_GetRoutineDescriptor")();
    require(open(&HostConnection::services()), "open");
}

PlugInLibrary::~PlugInLibrary() {
    close();
}

GroupInfo PlugInLibrary::group() const {
    GroupInfo info{};
    require(table->getGroupInfo(&info), "describe itself");
    return info;
}

std::vector<TypeInfo> PlugInLibrary::types() const {
    std::vector<TypeInfo> all(group().typeCount);
    int index = 0;
    for (TypeInfo& info : all) require(table->getTypeInfo(index++, &info), "describe a type");
    return all;
}

TypeInfo PlugInLibrary::type(FourCharCode typeID) const {
    for (const TypeInfo& info : types()) {
        if (info.typeID == typeID) return info;
    }
    throw PlugInError("find the type", kHostErrorUnknownType);
}

}  // namespace protools
