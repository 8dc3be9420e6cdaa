#pragma once
// The listeners that pages registered for events, and which of them an event reaches.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara::framework {

// Letters, digits, "-", "/", ":" and "_"; not empty.
bool valid_event_name(std::string_view name);

struct EventListener {
    std::uint64_t id = 0;         // the framework's number, unique in the process
    std::string event;
    std::string window_label;     // where the listener's page lives
    std::string webview_label;
    std::uint64_t handler = 0;    // the page's callback number
};

class EventHub {
public:
    // Gives the listener's number.
    std::uint64_t listen(std::string event, std::string window_label, std::string webview_label,
                         std::uint64_t handler);
    // Removes the listener `id` of `event` if it belongs to `webview_label`; false otherwise.
    bool unlisten(std::string_view event, std::uint64_t id, std::string_view webview_label);
    // The listeners of `event`, in the order they were registered; with `target`, only
    // those of the window or web view of that label.
    std::vector<EventListener> listeners_of(std::string_view event,
                                            const std::optional<std::string>& target = std::nullopt) const;
    // A web view that closed or loaded another page keeps no listener.
    void forget(std::string_view webview_label);
    std::size_t size() const { return listeners_.size(); }

private:
    std::vector<EventListener> listeners_;
    std::uint64_t next_id_ = 1;
};

}  // namespace kelvara::framework
