/*
 * Checks the menu tree without any window: order of items, nesting rules, the state each kind may
 * have, accelerator parsing and the default menu. Entries are shared pointers, so one entry can be
 * held in several places and is recognised by identity, not by id. Calls that break a rule return
 * a message and leave the tree as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/menu_model.hpp"

namespace kelvara::framework {
namespace {

using Entry = std::shared_ptr<MenuEntry>;

Entry make(MenuKind kind, std::string id = {}) {
    auto entry = std::make_shared<MenuEntry>(kind);
    entry->set_id(std::move(id));
    return entry;
}

// Lists the direct items only and does not go down into submenus.
std::vector<std::string> ids(const MenuEntry& container) {
    std::vector<std::string> out;
    for (const auto& item : container.items()) out.push_back(item->id());
    return out;
}

TEST(MenuEntry, AppendPrependInsertAndRemoveKeepTheOrder) {
    Entry menu = make(MenuKind::menu);
    Entry a = make(MenuKind::normal, "a"), b = make(MenuKind::check, "b"), c = make(MenuKind::separator, "c");
    Entry d = make(MenuKind::submenu, "d");
    ASSERT_TRUE(menu->append({a, b}));
    ASSERT_TRUE(menu->prepend({c}));
    // The order grows from a, b to c, a, b, and then d goes in at position 1: c, d, a, b.
    ASSERT_TRUE(menu->insert(1, {d}));
    EXPECT_EQ(ids(*menu), (std::vector<std::string>{"c", "d", "a", "b"}));
    // With four items, position 4 is the end. The menu then holds c twice and has five items, so
    // position 6 is refused.
    ASSERT_TRUE(menu->insert(4, {c})) << "the end is a place too";
    Resultado<void> past = menu->insert(6, {a});
    ASSERT_FALSE(past);
    EXPECT_EQ(past.mensaje(), "position 6 is past the end of a menu of 5 items");

    ASSERT_TRUE(menu->remove(*c));
    EXPECT_EQ(ids(*menu), (std::vector<std::string>{"d", "a", "b", "c"})) << "the first place it is held";
    // A new entry that the menu does not hold cannot be removed.
    EXPECT_FALSE(menu->remove(*make(MenuKind::normal)));

    Resultado<Entry> taken = menu->remove_at(1);
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, a);
    // Three items are left, so position 3 is past the end. Unlike insert, remove_at treats that as
    // a success with a null entry.
    Resultado<Entry> none = menu->remove_at(3);
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, nullptr) << "past the end takes nothing";
    EXPECT_EQ(ids(*menu), (std::vector<std::string>{"d", "b", "c"}));
}

TEST(MenuEntry, NoMenuInsideAnotherAndNoSubmenuInsideItself) {
    Entry menu = make(MenuKind::menu);
    Entry outer = make(MenuKind::submenu), inner = make(MenuKind::submenu), item = make(MenuKind::normal, "x");
    ASSERT_TRUE(outer->append({inner}));
    ASSERT_TRUE(inner->append({item}));
    EXPECT_EQ(outer->append({make(MenuKind::menu)}).mensaje(), "a menu cannot go inside another entry; use a submenu");
    EXPECT_EQ(outer->append({outer}).mensaje(), "a submenu cannot go inside itself");
    // outer already holds inner, so this would close a loop, and a walk down the tree such as find
    // would never end.
    EXPECT_EQ(inner->append({outer}).mensaje(), "a submenu cannot go inside itself");
    // Checked whole before anything is added.
    EXPECT_FALSE(inner->append({item, outer}));
    // item alone would have been accepted, but outer in the same call makes the whole call fail,
    // so the count stays at 1.
    EXPECT_EQ(inner->items().size(), 1U);
    EXPECT_EQ(item->append({inner}).mensaje(), "a normal holds no items; menus and submenus do");
    ASSERT_TRUE(menu->append({outer, outer})) << "one entry may show twice";
    // The search goes down through outer and inner, and gives null when no entry has the id.
    EXPECT_EQ(menu->find("x"), item);
    EXPECT_EQ(menu->find("y"), nullptr);
}

TEST(MenuEntry, EachKindHasOnlyItsOwnState) {
    Entry check = make(MenuKind::check);
    ASSERT_TRUE(check->set_checked(true));
    EXPECT_TRUE(*check->is_checked());
    // toggle turns the state set just above back to false.
    check->toggle();
    EXPECT_FALSE(*check->is_checked());

    Entry normal = make(MenuKind::normal);
    EXPECT_EQ(normal->is_checked().mensaje(), "a normal has no checked state; only a check item has one");
    ASSERT_TRUE(normal->set_text("Guardar «todo» — ñ"));
    EXPECT_EQ(*normal->text(), "Guardar «todo» — ñ");
    ASSERT_TRUE(normal->set_enabled(false));
    EXPECT_FALSE(*normal->is_enabled());

    Entry separator = make(MenuKind::separator);
    EXPECT_EQ(separator->text().mensaje(), "a separator has no text");
    EXPECT_FALSE(separator->set_enabled(false));
    // A menu has no text to set. A submenu can be enabled or disabled but takes no accelerator.
    EXPECT_FALSE(make(MenuKind::menu)->set_text("x"));
    EXPECT_TRUE(make(MenuKind::submenu)->set_enabled(false));
    EXPECT_FALSE(make(MenuKind::submenu)->set_accelerator("Ctrl+S"));
    // The smallest image: one pixel of four bytes.
    auto icon = std::make_shared<ImageResource>(Image{1, 1, {0, 0, 0, 0}});
    EXPECT_TRUE(normal->set_icon(icon));
    EXPECT_EQ(check->set_icon(icon).mensaje(), "a check takes no icon; normal items do");
}

TEST(ParseAccelerator, ModifiersAndOneKeyInAnyCase) {
    struct Case {
        const char* text;
        // The fields are control, shift, alt, super and key. CmdOrCtrl sets control while Cmd
        // alone sets super. Letters come out in lower case and some keys under another name, such
        // as Enter as "Return" and a comma as "comma".
        Accelerator expected;
    } accepted[] = {
        {"CmdOrCtrl+S", {true, false, false, false, "s"}},
        {"ctrl+shift+z", {true, true, false, false, "z"}},
        {"Alt+F4", {false, false, true, false, "F4"}},
        {"Super+Enter", {false, false, false, true, "Return"}},
        {"Shift+PageDown", {false, true, false, false, "Page_Down"}},
        {"Control+,", {true, false, false, false, "comma"}},
        {"Ctrl++", {true, false, false, false, "plus"}},
        {"F12", {false, false, false, false, "F12"}},
        {"Option+Cmd+1", {false, false, true, true, "1"}},
    };
    for (const Case& c : accepted) {
        Resultado<Accelerator> parsed = parse_accelerator(c.text);
        ASSERT_TRUE(parsed) << c.text << ": " << parsed.mensaje();
        EXPECT_EQ(parsed->control, c.expected.control) << c.text;
        EXPECT_EQ(parsed->shift, c.expected.shift) << c.text;
        EXPECT_EQ(parsed->alt, c.expected.alt) << c.text;
        EXPECT_EQ(parsed->super, c.expected.super) << c.text;
        EXPECT_EQ(parsed->key, c.expected.key) << c.text;
    }
    // "Ctrl++" is accepted because the last plus is the key, but in "Ctrl++S" the second plus
    // leaves an empty part before the S. A modifier alone has no key, and a key followed by
    // another part is not last.
    struct Refused {
        const char* text;
        const char* message;
    } refused[] = {
        {"Ctrl", "invalid accelerator \"Ctrl\": no key"},
        {"Ctrl+S+T", "invalid accelerator \"Ctrl+S+T\": the key must come last"},
        {"Ctrl+Banana", "invalid accelerator \"Ctrl+Banana\": unknown key Banana"},
        {"Ctrl++S", "invalid accelerator \"Ctrl++S\": an empty part"},
        {"F0", "invalid accelerator \"F0\": unknown key F0"},
        {"F25", "invalid accelerator \"F25\": unknown key F25"},
        {"", "invalid accelerator \"\": an empty part"},
    };
    for (const Refused& r : refused) {
        Resultado<Accelerator> parsed = parse_accelerator(r.text);
        ASSERT_FALSE(parsed) << r.text;
        EXPECT_EQ(parsed.mensaje(), r.message);
    }
}

TEST(DefaultMenu, FileEditWindowHelpOfPredefinedItems) {
    Entry menu = default_menu("Kelvara");
    ASSERT_EQ(menu->kind(), MenuKind::menu);
    std::vector<std::string> titles;
    for (const auto& submenu : menu->items()) {
        // Stops here on a wrong kind, since the text read next exists only for some kinds.
        ASSERT_EQ(submenu->kind(), MenuKind::submenu);
        titles.push_back(*submenu->text());
        for (const auto& item : submenu->items()) {
            EXPECT_TRUE(item->kind() == MenuKind::predefined || item->kind() == MenuKind::separator);
            // Both sides must agree: a predefined item has an action and a separator has none.
            EXPECT_EQ(item->action().has_value(), item->kind() == MenuKind::predefined);
        }
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"File", "Edit", "Window", "Help"}));
    // Index 3 is the Help menu; its first item carries the name given to default_menu.
    EXPECT_EQ(*menu->items()[3]->items()[0]->text(), "About Kelvara");
}

}  // namespace
}  // namespace kelvara::framework
