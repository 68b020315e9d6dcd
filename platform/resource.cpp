#include "platform/resource.h"

#include <string>

namespace {

struct StandIn {
    std::string type;
    std::string name;
    std::optional<platform::ResourceView> view;
};

StandIn& TestStandIn()
{
    static StandIn standIn;
    return standIn;
}

} // namespace

namespace platform {

std::optional<ResourceView> FindResource(std::string_view type, std::string_view name)
{
    if (const StandIn& s = TestStandIn(); s.view && type == s.type && name == s.name)
        return s.view;
    return FindCompiledResource(type, name);
}

void ReleaseResourcePages(std::string_view type, std::string_view name)
{
    if (const StandIn& s = TestStandIn(); s.view && type == s.type && name == s.name)
        return;
    if (const auto view = FindCompiledResource(type, name))
        ReleaseImagePages(view->data, view->size);
}

void SetResourceForTesting(std::string_view type, std::string_view name, std::optional<ResourceView> view)
{
    StandIn& s = TestStandIn();
    s.type = type;
    s.name = name;
    s.view = view;
}

} // namespace platform
