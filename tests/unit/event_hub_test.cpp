/*
 * Follows a set of listeners through adding, lookup, removal by number and removal of a whole
 * page, then checks which event names are valid. Lookups are compared by handler number in the
 * order of registration.
 */
#include "framework/event_hub.hpp"

#include <gtest/gtest.h>

namespace kelvara::framework {
namespace {

std::vector<std::uint64_t> handlers(const std::vector<EventListener>& listeners) {
    std::vector<std::uint64_t> out;
    for (const EventListener& l : listeners) out.push_back(l.handler);
    return out;
}

TEST(EventHub, WhichListenersAnEventReaches) {
    EventHub hub;
    // The number returned here is what unlisten needs; the 1 passed in is the handler, a separate
    // value.
    const std::uint64_t a = hub.listen("aviso", "main", "main", 1);
    hub.listen("aviso", "main", "main", 2);
    hub.listen("aviso", "impresion-0", "impresion-0", 3);
    hub.listen("otro", "main", "main", 4);
    EXPECT_EQ(handlers(hub.listeners_of("aviso")), (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(handlers(hub.listeners_of("aviso", "impresion-0")), std::vector<std::uint64_t>{3});
    EXPECT_EQ(handlers(hub.listeners_of("aviso", "nadie")), std::vector<std::uint64_t>{});
    EXPECT_EQ(handlers(hub.listeners_of("Aviso")), std::vector<std::uint64_t>{});

    // Only the page that holds a listener can remove it.
    EXPECT_FALSE(hub.unlisten("aviso", a, "impresion-0"));
    // Event, number and page must all fit: here the number and page are right but the event is
    // not.
    EXPECT_FALSE(hub.unlisten("otro", a, "main"));
    EXPECT_TRUE(hub.unlisten("aviso", a, "main"));
    EXPECT_FALSE(hub.unlisten("aviso", a, "main"));
    EXPECT_EQ(handlers(hub.listeners_of("aviso")), (std::vector<std::uint64_t>{2, 3}));

    hub.forget("main");
    EXPECT_EQ(handlers(hub.listeners_of("aviso")), std::vector<std::uint64_t>{3});
    // Handlers 2 and 4 went with the page "main" and 1 was removed before, which leaves 3.
    EXPECT_EQ(hub.size(), 1u);
    // Numbers are never given twice, even after removals.
    EXPECT_GT(hub.listen("aviso", "main", "main", 1), a + 3);
}

TEST(EventHub, EventNames) {
    // Letters, digits, hyphen, underscore, colon and slash are accepted.
    for (const char* name : {"a", "kelvara:impresion/lista", "A-b_c", "0"}) EXPECT_TRUE(valid_event_name(name)) << name;
    for (const char* name : {"", "a b", "a.b", "a\"b", "ñ", "a\nb", "</script>"}) {
        EXPECT_FALSE(valid_event_name(name)) << name;
    }
}

}  // namespace
}  // namespace kelvara::framework
