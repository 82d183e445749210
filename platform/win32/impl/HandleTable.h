#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace win32 {

/// Owns objects on behalf of callers that know them by handle. No handle is given out twice, so a
/// stale one finds nothing instead of another's object. An object never moves.
template <typename Handle, typename Object>
class HandleTable {
public:
    Handle add(Object object) {
        objects.emplace(++lastNumber, std::move(object));
        return reinterpret_cast<Handle>(lastNumber);
    }

    Object* find(Handle handle) {
        const auto found = objects.find(reinterpret_cast<std::uintptr_t>(handle));
        return found == objects.end() ? nullptr : &found->second;
    }

    bool remove(Handle handle) {
        return objects.erase(reinterpret_cast<std::uintptr_t>(handle)) > 0;
    }

    int size() const { return static_cast<int>(objects.size()); }

private:
    std::map<std::uintptr_t, Object> objects;
    std::uintptr_t lastNumber = 0;
};

}  // namespace win32
