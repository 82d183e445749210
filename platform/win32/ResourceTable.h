#pragma once

#include <span>

namespace win32 {

/// One file embedded in a module. A name made of digits is a resource number.
struct Resource {
    const char* type;
    const char* name;
    std::span<const unsigned char> data;
};

/// Stands in for the resource section of a Windows module: while a table lives, FindResourceA
/// finds its resources in the executable or library that holds it. The build generates one static
/// table for each call of fenwix_add_resources.
class __attribute__((visibility("default"))) ResourceTable {
public:
    explicit ResourceTable(std::span<const Resource> resources);
    ~ResourceTable();

    ResourceTable(const ResourceTable&) = delete;
    ResourceTable& operator=(const ResourceTable&) = delete;
};

}  // namespace win32
