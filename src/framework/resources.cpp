/*
 * Keeps two maps in step: one from id to shared pointer, which holds the object, and one from
 * address back to id, which lets add and id_of recognise an object already held. add fills both
 * and close empties both, so the two lookups agree.
 */
#include "framework/resources.hpp"

#include <cstdlib>
#include <limits>

namespace kelvara::framework {

ResourceId ResourceTable::add(std::shared_ptr<Resource> resource) {
    if (auto known = ids_.find(resource.get()); known != ids_.end()) return known->second;
    // Four thousand million ids: a page creating one per millisecond needs seven weeks.
    if (next_ == std::numeric_limits<ResourceId>::max()) std::abort();
    ResourceId id = next_++;
    ids_.emplace(resource.get(), id);
    held_.emplace(id, std::move(resource));
    return id;
}

Resultado<std::shared_ptr<Resource>> ResourceTable::get(ResourceId id) const {
    auto found = held_.find(id);
    if (found == held_.end()) return error(missing_message(id));
    return found->second;
}

Resultado<void> ResourceTable::close(ResourceId id) {
    auto found = held_.find(id);
    if (found == held_.end()) return error(missing_message(id));
    // Goes first, since the address comes from the entry erased next; left behind, it would give a
    // closed id to a later object at the same address.
    ids_.erase(found->second.get());
    held_.erase(found);
    return {};
}

ResourceId ResourceTable::id_of(const Resource* resource) const {
    auto found = ids_.find(resource);
    return found == ids_.end() ? 0 : found->second;
}

std::string ResourceTable::missing_message(ResourceId id) const {
    // After three adds next_ is 4: a missing 3 was closed, while 0 and 4 were never given.
    if (id != 0 && id < next_) return "resource " + std::to_string(id) + " has been closed";
    return "no resource has the id " + std::to_string(id);
}

std::string ResourceTable::wrong_kind_message(ResourceId id, std::string_view found, std::string_view expected) {
    return "resource " + std::to_string(id) + " is not " + std::string(expected) + " (it is of kind " + std::string(found) + ")";
}

}  // namespace kelvara::framework
