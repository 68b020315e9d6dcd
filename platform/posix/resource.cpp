#include "platform/resource.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

// One entry per embedded resource, laid down by the generated assembler files in the
// section "lexigril_resources"; the linker brackets the section with these two symbols.
struct ResourceEntry {
    const char* type;
    const char* name;
    const unsigned char* data;
    std::uint64_t size;
};

} // namespace

// Weak, so that an executable without any resource links and finds nothing.
extern "C" const ResourceEntry __start_lexigril_resources[] __attribute__((weak, visibility("hidden")));
extern "C" const ResourceEntry __stop_lexigril_resources[] __attribute__((weak, visibility("hidden")));

namespace platform {

std::optional<ResourceView> FindCompiledResource(std::string_view type, std::string_view name)
{
    const ResourceEntry* begin = __start_lexigril_resources;
    const ResourceEntry* end = __stop_lexigril_resources;
    if (begin == nullptr || end == nullptr)
        return std::nullopt;
    for (const ResourceEntry* e = begin; e < end; ++e) {
        if (type == e->type && name == e->name) {
            if (e->size > UINT32_MAX)
                return std::nullopt;
            return ResourceView{e->data, static_cast<std::uint32_t>(e->size)};
        }
    }
    return std::nullopt;
}

void ReleaseImagePages(const unsigned char* data, std::size_t size)
{
    // The image's pages are a private mapping of the executable that nothing writes:
    // dropped, they read from the file again.
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0 || data == nullptr)
        return;
    const auto mask = static_cast<std::uintptr_t>(page) - 1;
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(data) + mask) & ~mask;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~mask;
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

} // namespace platform
