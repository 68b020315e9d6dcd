#include "platform/resource.h"

#include <string>
#include <windows.h>

// <windows.h> maps FindResource to FindResourceA; ours is a function of its own.
#undef FindResource

namespace platform {

std::optional<ResourceView> FindCompiledResource(std::string_view type, std::string_view name)
{
    // An empty string would not name a resource; "#123" would name a number, which our
    // resources never are.
    if (type.empty() || name.empty() || type.front() == '#' || name.front() == '#')
        return std::nullopt;
    const std::string typeZ(type);
    const std::string nameZ(name);
    if (typeZ.find('\0') != std::string::npos || nameZ.find('\0') != std::string::npos)
        return std::nullopt;
    HRSRC found = FindResourceA(nullptr, nameZ.c_str(), typeZ.c_str());
    if (found == nullptr)
        return std::nullopt;
    const DWORD size = SizeofResource(nullptr, found);
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        // An empty resource has nothing to point at.
        static const unsigned char kNothing = 0;
        if (size != 0)
            return std::nullopt;
        data = &kNothing;
    }
    return ResourceView{static_cast<const unsigned char*>(data), static_cast<std::uint32_t>(size)};
}

void ReleaseImagePages(const unsigned char* data, std::size_t size)
{
    // VirtualUnlock on pages that are not locked takes them out of the working set; it
    // then says it failed (ERROR_NOT_LOCKED), which is what is asked here.
    if (data != nullptr && size != 0)
        VirtualUnlock(const_cast<unsigned char*>(data), size);
}

} // namespace platform
