#include "framework/menu_model.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace kelvara::framework {
namespace {

constexpr std::array<std::pair<MenuKind, std::string_view>, 6> kind_names{{
    {MenuKind::menu, "menu"},
    {MenuKind::submenu, "submenu"},
    {MenuKind::normal, "normal"},
    {MenuKind::check, "check"},
    {MenuKind::separator, "separator"},
    {MenuKind::predefined, "predefined"},
}};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Named keys, by their lower-case names, to X keysym names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 34> named_keys{{
    {"enter", "Return"},      {"return", "Return"},   {"space", "space"},       {"tab", "Tab"},
    {"backspace", "BackSpace"}, {"delete", "Delete"}, {"escape", "Escape"},     {"esc", "Escape"},
    {"up", "Up"},             {"down", "Down"},       {"left", "Left"},         {"right", "Right"},
    {"arrowup", "Up"},        {"arrowdown", "Down"},  {"arrowleft", "Left"},    {"arrowright", "Right"},
    {"home", "Home"},         {"end", "End"},         {"pageup", "Page_Up"},    {"pagedown", "Page_Down"},
    {"insert", "Insert"},     {"plus", "plus"},       {"minus", "minus"},       {",", "comma"},
    {".", "period"},          {"/", "slash"},         {";", "semicolon"},       {"=", "equal"},
    {"-", "minus"},           {"'", "apostrophe"},    {"[", "bracketleft"},     {"]", "bracketright"},
    {"\\", "backslash"},     {"+", "plus"},
}};

std::optional<std::string> key_name(std::string_view token) {
    const std::string low = lower(token);
    if (low.size() == 1 && std::isalnum(static_cast<unsigned char>(low[0]))) return low;
    if (low.size() >= 2 && low.size() <= 3 && low[0] == 'f') {
        const std::string digits = low.substr(1);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            int n = std::stoi(digits);
            if (n >= 1 && n <= 24 && digits[0] != '0') return "F" + digits;
        }
    }
    for (const auto& [name, keysym] : named_keys) {
        if (low == name) return std::string(keysym);
    }
    return std::nullopt;
}

}  // namespace

std::string_view menu_kind_name(MenuKind kind) {
    for (const auto& [k, name] : kind_names) {
        if (k == kind) return name;
    }
    return "menu";
}

std::optional<MenuKind> menu_kind_from_name(std::string_view name) {
    for (const auto& [k, n] : kind_names) {
        if (n == name && k != MenuKind::predefined) return k;
    }
    return std::nullopt;
}

Resultado<Accelerator> parse_accelerator(std::string_view text) {
    const std::string quoted = "invalid accelerator \"" + std::string(text) + "\": ";
    Accelerator out;
    bool have_key = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t plus = text.find('+', start);
        // A "+" right after a "+" (or at the start) is the plus key itself.
        if (plus == start && plus + 1 == text.size()) plus = std::string_view::npos;
        std::string_view token = text.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
        if (token.empty()) return error(quoted + "an empty part");
        if (have_key) return error(quoted + "the key must come last");
        const std::string low = lower(token);
        if (low == "ctrl" || low == "control" || low == "cmdorctrl" || low == "commandorcontrol" ||
            low == "cmdorcontrol" || low == "commandorctrl") {
            out.control = true;
        } else if (low == "shift") {
            out.shift = true;
        } else if (low == "alt" || low == "option") {
            out.alt = true;
        } else if (low == "super" || low == "cmd" || low == "command" || low == "meta") {
            out.super = true;
        } else if (std::optional<std::string> key = key_name(token)) {
            out.key = std::move(*key);
            have_key = true;
        } else {
            return error(quoted + "unknown key " + std::string(token));
        }
        if (plus == std::string_view::npos) break;
        start = plus + 1;
    }
    if (!have_key) return error(quoted + "no key");
    return out;
}

std::shared_ptr<MenuEntry> MenuEntry::predefined(MenuAction action, std::string text) {
    auto entry = std::make_shared<MenuEntry>(MenuKind::predefined);
    entry->action_ = action;
    entry->text_ = std::move(text);
    return entry;
}

std::string_view MenuEntry::kind_name() const { return menu_kind_name(kind_); }

std::string MenuEntry::refusal(std::string_view what) const {
    return "a " + std::string(kind_name()) + " " + std::string(what);
}

Resultado<std::string> MenuEntry::text() const {
    if (kind_ == MenuKind::menu || kind_ == MenuKind::separator) return error(refusal("has no text"));
    return text_;
}

Resultado<void> MenuEntry::set_text(std::string text) {
    if (kind_ == MenuKind::menu || kind_ == MenuKind::separator) return error(refusal("has no text"));
    text_ = std::move(text);
    return {};
}

Resultado<bool> MenuEntry::is_enabled() const {
    if (kind_ == MenuKind::menu || kind_ == MenuKind::separator) return error(refusal("cannot be enabled or disabled"));
    return enabled_;
}

Resultado<void> MenuEntry::set_enabled(bool enabled) {
    if (kind_ == MenuKind::menu || kind_ == MenuKind::separator) return error(refusal("cannot be enabled or disabled"));
    enabled_ = enabled;
    return {};
}

Resultado<bool> MenuEntry::is_checked() const {
    if (kind_ != MenuKind::check) return error(refusal("has no checked state; only a check item has one"));
    return checked_;
}

Resultado<void> MenuEntry::set_checked(bool checked) {
    if (kind_ != MenuKind::check) return error(refusal("has no checked state; only a check item has one"));
    checked_ = checked;
    return {};
}

Resultado<void> MenuEntry::set_accelerator(std::string_view text) {
    if (kind_ != MenuKind::normal && kind_ != MenuKind::check) {
        return error(refusal("takes no accelerator; normal and check items do"));
    }
    if (text.empty()) {
        accelerator_.reset();
        return {};
    }
    Resultado<Accelerator> parsed = parse_accelerator(text);
    if (!parsed) return error(parsed.mensaje());
    accelerator_ = std::move(*parsed);
    return {};
}

Resultado<void> MenuEntry::set_icon(std::shared_ptr<const ImageResource> icon) {
    if (kind_ != MenuKind::normal) return error(refusal("takes no icon; normal items do"));
    icon_ = std::move(icon);
    return {};
}

Resultado<void> MenuEntry::items_allowed() const {
    if (!holds_items()) return error(refusal("holds no items; menus and submenus do"));
    return {};
}

bool MenuEntry::contains(const MenuEntry& entry) const {
    if (this == &entry) return true;
    return std::any_of(items_.begin(), items_.end(), [&](const auto& item) { return item->contains(entry); });
}

Resultado<void> MenuEntry::insert(std::size_t position, const std::vector<std::shared_ptr<MenuEntry>>& items) {
    if (Resultado<void> allowed = items_allowed(); !allowed) return allowed;
    if (position > items_.size()) {
        return error("position " + std::to_string(position) + " is past the end of a " + std::string(kind_name()) +
                     " of " + std::to_string(items_.size()) + " items");
    }
    for (const auto& item : items) {
        if (!item) return error("a menu item is missing");
        if (item->kind_ == MenuKind::menu) return error("a menu cannot go inside another entry; use a submenu");
        if (item->contains(*this)) return error("a submenu cannot go inside itself");
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), items.begin(), items.end());
    return {};
}

Resultado<void> MenuEntry::append(const std::vector<std::shared_ptr<MenuEntry>>& items) {
    if (Resultado<void> allowed = items_allowed(); !allowed) return allowed;
    return insert(items_.size(), items);
}

Resultado<void> MenuEntry::prepend(const std::vector<std::shared_ptr<MenuEntry>>& items) { return insert(0, items); }

Resultado<void> MenuEntry::remove(const MenuEntry& item) {
    if (Resultado<void> allowed = items_allowed(); !allowed) return allowed;
    auto found = std::find_if(items_.begin(), items_.end(), [&](const auto& held) { return held.get() == &item; });
    if (found == items_.end()) return error("the item is not in this " + std::string(kind_name()));
    items_.erase(found);
    return {};
}

Resultado<std::shared_ptr<MenuEntry>> MenuEntry::remove_at(std::size_t position) {
    if (Resultado<void> allowed = items_allowed(); !allowed) return error(allowed.mensaje());
    if (position >= items_.size()) return std::shared_ptr<MenuEntry>();
    std::shared_ptr<MenuEntry> taken = items_[position];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position));
    return taken;
}

std::shared_ptr<MenuEntry> MenuEntry::find(std::string_view id) const {
    for (const auto& item : items_) {
        if (item->id_ == id) return item;
        if (auto inner = item->find(id)) return inner;
    }
    return nullptr;
}

std::shared_ptr<MenuEntry> default_menu(std::string_view product_name) {
    auto submenu = [](std::string text, std::vector<std::shared_ptr<MenuEntry>> items) {
        auto entry = std::make_shared<MenuEntry>(MenuKind::submenu);
        (void)entry->set_text(std::move(text));
        (void)entry->append(items);
        return entry;
    };
    auto item = [](MenuAction action, std::string text) { return MenuEntry::predefined(action, std::move(text)); };
    auto separator = [] { return std::make_shared<MenuEntry>(MenuKind::separator); };
    auto menu = std::make_shared<MenuEntry>(MenuKind::menu);
    (void)menu->append({
        submenu("File", {item(MenuAction::close_window, "Close Window"),
                         item(MenuAction::quit, "Quit")}),
        submenu("Edit", {item(MenuAction::undo, "Undo"),
                         item(MenuAction::redo, "Redo"), separator(),
                         item(MenuAction::cut, "Cut"),
                         item(MenuAction::copy, "Copy"),
                         item(MenuAction::paste, "Paste"), separator(),
                         item(MenuAction::select_all, "Select All")}),
        submenu("Window", {item(MenuAction::minimize, "Minimize"), item(MenuAction::maximize, "Maximize"), separator(),
                           item(MenuAction::close_window, "Close Window")}),
        submenu("Help", {item(MenuAction::about, "About " + std::string(product_name))}),
    });
    return menu;
}

}  // namespace kelvara::framework
