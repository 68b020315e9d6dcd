#pragma once
// Resources compiled into the executable (see cmake/EmbedResource.cmake): the Linux
// counterpart of FindResourceA / SizeofResource / LoadResource / LockResource on the
// program's own module. A resource is found by its type and name; its bytes are read-only
// and live as long as the process.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct ResourceView {
    const unsigned char* data = nullptr;
    std::uint32_t size = 0;
};

// The resource of that type and name compiled into this executable, or nothing.
// Type and name compare exactly (case counts).
std::optional<ResourceView> FindResource(std::string_view type, std::string_view name);

// Tests and fuzz targets only: while set, FindResource(type, name) answers with `view`
// (its bytes are not copied and must stay valid) instead of any compiled-in resource;
// std::nullopt removes the stand-in. One stand-in at a time; a new one replaces it.
void SetResourceForTesting(std::string_view type, std::string_view name, std::optional<ResourceView> view);

} // namespace platform
