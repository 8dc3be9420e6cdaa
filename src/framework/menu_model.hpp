#pragma once
// The menus that pages build, independent of any window system: menus, submenus and
// items, held in the resource table. One entry can show in several places at once (a
// menu bar on every window, a popup); each backend draws them from this model.
// Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/resultado.hpp"
#include "framework/image.hpp"
#include "framework/resources.hpp"

namespace kelvara::framework {

enum class MenuKind { menu, submenu, normal, check, separator, predefined };

// What a predefined item of the platform's default menu does.
enum class MenuAction { close_window, quit, undo, redo, cut, copy, paste, select_all, minimize, maximize, about };

std::string_view menu_kind_name(MenuKind kind);
std::optional<MenuKind> menu_kind_from_name(std::string_view name);

// A key combination such as "CmdOrCtrl+Shift+S". `key` is the key's X keysym name
// ("s", "F5", "Return", "Page_Up", "comma").
struct Accelerator {
    bool control = false;
    bool shift = false;
    bool alt = false;
    bool super = false;
    std::string key;
};

// Modifiers (Ctrl, Control, CmdOrCtrl, CommandOrControl, Cmd, Command, Super, Meta,
// Shift, Alt, Option) and one key, joined by "+", any case.
Resultado<Accelerator> parse_accelerator(std::string_view text);

class MenuEntry final : public Resource {
public:
    explicit MenuEntry(MenuKind kind) : kind_(kind) {}
    static std::shared_ptr<MenuEntry> predefined(MenuAction action, std::string text);

    std::string_view kind_name() const override;
    MenuKind kind() const { return kind_; }
    bool holds_items() const { return kind_ == MenuKind::menu || kind_ == MenuKind::submenu; }

    // The page's own name for the entry, sent back in its events.
    const std::string& id() const { return id_; }
    void set_id(std::string id) { id_ = std::move(id); }

    Resultado<std::string> text() const;
    Resultado<void> set_text(std::string text);
    Resultado<bool> is_enabled() const;
    Resultado<void> set_enabled(bool enabled);
    Resultado<bool> is_checked() const;
    Resultado<void> set_checked(bool checked);
    // An empty text removes the accelerator.
    Resultado<void> set_accelerator(std::string_view text);
    const std::optional<Accelerator>& accelerator() const { return accelerator_; }
    // Null removes the icon.
    Resultado<void> set_icon(std::shared_ptr<const ImageResource> icon);
    const std::shared_ptr<const ImageResource>& icon() const { return icon_; }
    std::optional<MenuAction> action() const { return action_; }

    const std::vector<std::shared_ptr<MenuEntry>>& items() const { return items_; }
    // `position` may be the number of items (the end). Every item is checked before
    // any is added: a menu goes into no other entry, and a submenu into neither
    // itself nor anything inside it.
    Resultado<void> insert(std::size_t position, const std::vector<std::shared_ptr<MenuEntry>>& items);
    Resultado<void> append(const std::vector<std::shared_ptr<MenuEntry>>& items);
    Resultado<void> prepend(const std::vector<std::shared_ptr<MenuEntry>>& items);
    // The first place `item` is held here; fails when it is not an item of this entry.
    Resultado<void> remove(const MenuEntry& item);
    // The item taken out, or null when `position` is past the end.
    Resultado<std::shared_ptr<MenuEntry>> remove_at(std::size_t position);
    // The first entry inside this one, at any depth, whose id is `id`.
    std::shared_ptr<MenuEntry> find(std::string_view id) const;

    // The state a check item takes when the user chooses it.
    void toggle() { checked_ = !checked_; }

private:
    Resultado<void> items_allowed() const;
    bool contains(const MenuEntry& entry) const;
    std::string refusal(std::string_view what) const;

    MenuKind kind_;
    std::string id_;
    std::string text_;
    bool enabled_ = true;
    bool checked_ = false;
    std::optional<Accelerator> accelerator_;
    std::shared_ptr<const ImageResource> icon_;
    std::optional<MenuAction> action_;
    std::vector<std::shared_ptr<MenuEntry>> items_;
};

// The platform's default menu bar: File, Edit, Window and Help, of predefined items.
std::shared_ptr<MenuEntry> default_menu(std::string_view product_name);

}  // namespace kelvara::framework
