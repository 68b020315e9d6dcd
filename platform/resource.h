#pragma once
// Resources compiled into the executable (see cmake/EmbedResource.cmake): on Windows
// FindResourceA / SizeofResource / LoadResource / LockResource on the program's own
// module, elsewhere our counterpart of them. A resource is found by its type and name;
// its bytes are read-only and live as long as the process.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct ResourceView {
    const unsigned char* data = nullptr;
    std::uint32_t size = 0;
};

// The resource of that type and name compiled into this executable, or nothing; while a
// test stand-in is set (below), the stand-in answers for its type and name.
// Type and name compare exactly (case counts), except on Windows, where the system
// compares them without regard to case, as FindResourceA does.
std::optional<ResourceView> FindResource(std::string_view type, std::string_view name);

// The lookup in the executable itself, without the stand-in (one implementation per
// system).
std::optional<ResourceView> FindCompiledResource(std::string_view type, std::string_view name);

// For a resource read once into other structures: the memory its compiled-in bytes took
// as they were read is given back (the system reads them again from the executable should
// they be read again). A stand-in is left as it is.
void ReleaseResourcePages(std::string_view type, std::string_view name);

// The pages wholly inside these bytes of the executable's image leave the process's
// resident memory, their contents unchanged (one implementation per system).
void ReleaseImagePages(const unsigned char* data, std::size_t size);

// Tests and fuzz targets only: while set, FindResource(type, name) answers with `view`
// (its bytes are not copied and must stay valid) instead of any compiled-in resource;
// std::nullopt removes the stand-in. One stand-in at a time; a new one replaces it.
void SetResourceForTesting(std::string_view type, std::string_view name, std::optional<ResourceView> view);

} // namespace platform
