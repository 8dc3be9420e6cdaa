#include "framework/event_hub.hpp"

#include <algorithm>
#include <utility>

namespace kelvara::framework {

bool valid_event_name(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '/' ||
               c == ':' || c == '_';
    });
}

std::uint64_t EventHub::listen(std::string event, std::string window_label, std::string webview_label,
                               std::uint64_t handler) {
    const std::uint64_t id = next_id_++;
    listeners_.push_back(EventListener{id, std::move(event), std::move(window_label), std::move(webview_label), handler});
    return id;
}

bool EventHub::unlisten(std::string_view event, std::uint64_t id, std::string_view webview_label) {
    auto found = std::find_if(listeners_.begin(), listeners_.end(), [&](const EventListener& l) {
        return l.id == id && l.event == event && l.webview_label == webview_label;
    });
    if (found == listeners_.end()) return false;
    listeners_.erase(found);
    return true;
}

std::vector<EventListener> EventHub::listeners_of(std::string_view event,
                                                  const std::optional<std::string>& target) const {
    std::vector<EventListener> out;
    for (const EventListener& l : listeners_) {
        if (l.event != event) continue;
        if (target && l.window_label != *target && l.webview_label != *target) continue;
        out.push_back(l);
    }
    return out;
}

void EventHub::forget(std::string_view webview_label) {
    std::erase_if(listeners_, [&](const EventListener& l) { return l.webview_label == webview_label; });
}

}  // namespace kelvara::framework
