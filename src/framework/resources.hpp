#pragma once
// The application's table of objects that pages create (images, menus, menu items).
// Each gets a numeric id that lives until it is closed or the application ends; the
// table belongs to the application, not to a window. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/resultado.hpp"

namespace kelvara::framework {

using ResourceId = std::uint32_t;

class Resource {
public:
    virtual ~Resource() = default;
    // What the page calls this kind of object in error messages: "image", "menu".
    virtual std::string_view kind_name() const = 0;
};

class ResourceTable {
public:
    // Ids start at 1 and are never given twice, so a closed id stays closed.
    ResourceId add(std::shared_ptr<Resource> resource);

    // Fails when the id is unknown or closed.
    Resultado<std::shared_ptr<Resource>> get(ResourceId id) const;

    // The resource as `T`; fails also when it is of another kind. `expected` names the
    // kind asked for in the error, with its article ("an image").
    template <typename T>
    Resultado<std::shared_ptr<T>> get_as(ResourceId id, std::string_view expected) const {
        Resultado<std::shared_ptr<Resource>> found = get(id);
        if (!found) return error(found.mensaje());
        if (auto typed = std::dynamic_pointer_cast<T>(*found)) return typed;
        return error(wrong_kind_message(id, (*found)->kind_name(), expected));
    }

    // Drops the table's hold on the resource; objects that still use it keep it alive
    // (a closed item stays in the menus it was added to). Fails when unknown or closed.
    Resultado<void> close(ResourceId id);

    // The id under which `resource` is held, or 0.
    ResourceId id_of(const Resource* resource) const;

    std::size_t size() const { return held_.size(); }

private:
    static std::string wrong_kind_message(ResourceId id, std::string_view found, std::string_view expected);
    std::string missing_message(ResourceId id) const;

    std::map<ResourceId, std::shared_ptr<Resource>> held_;
    std::map<const Resource*, ResourceId> ids_;
    ResourceId next_ = 1;
};

}  // namespace kelvara::framework
