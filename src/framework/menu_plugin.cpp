/*
 * Builds the "menu" plugin, a table of named commands through which pages create, change, read and
 * show the menu entries held in the resource table. Commands that work on an existing entry are
 * wrapped by on_target, which first resolves "rid" into a Target, so their bodies start with an
 * entry in hand. Those that edit the entry finish through changed or call menus_changed
 * themselves, so that menus on screen can follow the model, while plain getters answer straight
 * from it. Failures travel back as Resultado errors, and a command stops at the first one.
 */
#include <cmath>
#include <vector>

#include "framework/app.hpp"
#include "framework/builtin_plugins.hpp"
#include "framework/menu_display.hpp"
#include "framework/menu_model.hpp"
#include "framework/permissions.hpp"
#include "framework/plugin_args.hpp"

namespace kelvara::framework {
namespace {

using Entry = std::shared_ptr<MenuEntry>;

// Reads the resource id stored under `name` and looks up its entry. The caller shares ownership,
// so the entry stays alive while the command runs. A bad argument and a failed lookup both come
// back as errors, with the message of the step that failed.
Resultado<Entry> entry_of(PluginCall& call, const nlohmann::json& args, std::string_view name) {
    Resultado<ResourceId> rid = id_arg(call, args, name);
    if (!rid) return error(rid.mensaje());
    return call.app.resources().get_as<MenuEntry>(*rid, "a menu entry");
}

// The resource a command works on: the member "rid" of its arguments.
struct Target {
    // Points at the call's arguments without owning them, so a Target is only for use while that
    // call is being handled.
    const nlohmann::json* args = nullptr;
    Entry entry;
};

// Checks the arguments before the entry, so a call without a usable argument object fails before
// the resource table is consulted.
Resultado<Target> target(PluginCall& call) {
    Resultado<const nlohmann::json*> args = args_object(call);
    if (!args) return error(args.mensaje());
    Resultado<Entry> entry = entry_of(call, **args, "rid");
    if (!entry) return error(entry.mensaje());
    return Target{*args, std::move(*entry)};
}

// "items" is one resource id or a list of them.
Resultado<std::vector<Entry>> items_arg(PluginCall& call, const nlohmann::json& args) {
    auto found = args.find("items");
    if (found == args.end()) return error(invalid_args_message(call, "missing items"));
    // A lone id such as 7 becomes [7], so both forms share the loop below. An empty list is
    // accepted and yields no entries.
    nlohmann::json list = found->is_array() ? *found : nlohmann::json::array({*found});
    std::vector<Entry> items;
    for (const auto& value : list) {
        // entry_of finds an id by member name, so each bare value is wrapped first: 7 becomes
        // {"item": 7}.
        nlohmann::json one{{"item", value}};
        Resultado<Entry> entry = entry_of(call, one, "item");
        // One bad id fails the whole list. Callers resolve the list before they edit the menu, so
        // nothing has been added by then.
        if (!entry) return error(entry.mensaje());
        items.push_back(std::move(*entry));
    }
    return items;
}

// Closed entries still held by a menu come back under a new id.
nlohmann::json describe(PluginCall& call, const Entry& entry) {
    if (!entry) return nullptr;
    // Describing an entry is not a pure read: it calls add on the resource table to get a rid that
    // the page can pass to later commands.
    return {{"rid", call.app.resources().add(entry)}, {"kind", entry->kind_name()}, {"id", entry->id()}};
}

// Finishes an edit. The edit is made while the argument is evaluated, so `done` already holds its
// outcome here. menus_changed runs only when it succeeded, and the page gets null.
Resultado<nlohmann::json> changed(PluginCall& call, Resultado<void> done) {
    if (!done) return error(done.mensaje());
    menus_changed(call.app);
    return nlohmann::json(nullptr);
}

// Turns a getter's result into the command's answer, for any T that a JSON value can be built
// from; the commands below use it for strings and flags.
template <typename T>
Resultado<nlohmann::json> value_of(Resultado<T> value) {
    if (!value) return error(value.mensaje());
    return nlohmann::json(*value);
}

// Picks the window a command is for: the given label, or the calling window when the label is
// absent or null. A label of the wrong type is reported through `failure`, so the caller must pass
// in a success value and test it before using the returned label.
std::string window_of(const PluginCall& call, const nlohmann::json& args, Resultado<std::string>& failure) {
    auto found = args.find("label");
    if (found == args.end() || found->is_null()) return call.sender.window_label;
    if (!found->is_string()) {
        failure = error(invalid_args_message(call, "label must be a window label"));
        return {};
    }
    return found->get<std::string>();
}

// Builds the entry completely before it enters the resource table, so a bad argument leaves no
// half-made resource behind; the shared pointer just frees the entry. Optional members go through
// the same model setters as the later commands, so a property that a setter refuses for this kind
// is refused here too.
Resultado<nlohmann::json> create(PluginCall& call, const nlohmann::json& args) {
    Resultado<std::string> kind_text = text_arg(call, args, "kind");
    if (!kind_text) return error(kind_text.mensaje());
    std::optional<MenuKind> kind = menu_kind_from_name(*kind_text);
    if (!kind) {
        return error(invalid_args_message(call, "kind must be menu, submenu, normal, check or separator, not " + *kind_text));
    }
    auto entry = std::make_shared<MenuEntry>(*kind);
    // Null counts as not given. contains has to be tested first, because operator[] on a const
    // JSON object requires the key to exist.
    auto given = [&](std::string_view name) { return args.contains(name) && !args[std::string(name)].is_null(); };
    if (given("id")) {
        Resultado<std::string> id = text_arg(call, args, "id");
        if (!id) return error(id.mensaje());
        entry->set_id(std::move(*id));
    }
    if (given("text")) {
        Resultado<std::string> text = text_arg(call, args, "text");
        if (!text) return error(text.mensaje());
        if (Resultado<void> set = entry->set_text(std::move(*text)); !set) return error(set.mensaje());
    }
    if (given("enabled")) {
        Resultado<bool> enabled = flag_arg(call, args, "enabled");
        if (!enabled) return error(enabled.mensaje());
        if (Resultado<void> set = entry->set_enabled(*enabled); !set) return error(set.mensaje());
    }
    if (given("checked")) {
        Resultado<bool> checked = flag_arg(call, args, "checked");
        if (!checked) return error(checked.mensaje());
        if (Resultado<void> set = entry->set_checked(*checked); !set) return error(set.mensaje());
    }
    if (given("accelerator")) {
        Resultado<std::string> accelerator = text_arg(call, args, "accelerator");
        if (!accelerator) return error(accelerator.mensaje());
        if (Resultado<void> set = entry->set_accelerator(*accelerator); !set) return error(set.mensaje());
    }
    if (given("icon")) {
        Resultado<ResourceId> rid = id_arg(call, args, "icon");
        if (!rid) return error(rid.mensaje());
        Resultado<std::shared_ptr<ImageResource>> icon = call.app.resources().get_as<ImageResource>(*rid, "an image");
        if (!icon) return error(icon.mensaje());
        if (Resultado<void> set = entry->set_icon(std::move(*icon)); !set) return error(set.mensaje());
    }
    if (given("items")) {
        Resultado<std::vector<Entry>> items = items_arg(call, args);
        if (!items) return error(items.mensaje());
        // Items go in after every other argument has been accepted, so none is attached to an
        // entry that a later error would throw away.
        if (Resultado<void> set = entry->append(*items); !set) return error(set.mensaje());
    }
    const ResourceId rid = call.app.resources().add(entry);
    // The fallback id is made from the rid, so it can be set only after add. An entry stored as 12
    // with no id of its own gets the id "12".
    if (entry->id().empty()) entry->set_id(std::to_string(rid));
    return nlohmann::json{{"rid", rid}, {"id", entry->id()}};
}

using TargetCommand = Resultado<nlohmann::json> (*)(PluginCall& call, const Target& target);

// Wraps a command so that it runs only once its target has been found. TargetCommand is a plain
// function pointer, so a lambda passed here must capture nothing.
PluginCommand on_target(TargetCommand command) {
    return answering([command](PluginCall& call) -> Resultado<nlohmann::json> {
        Resultado<Target> t = target(call);
        if (!t) return error(t.mensaje());
        return command(call, *t);
    });
}

// Registered for the macOS-only commands, so that calling one gives an error that names the
// command and the reason.
Resultado<nlohmann::json> other_platform(PluginCall& call) {
    return error(command_key(call.family, call.command) + " is for macOS only; this platform has no such menu");
}

}  // namespace

// Arguments are JSON objects; "rid" names the menu, submenu or item a command works on.
// new {kind, id?, text?, enabled?, checked?, accelerator?, icon?, items?} → {rid, id}.
// Entries are described as {rid, kind, id}.
Plugin make_menu_plugin() {
    Plugin plugin{"menu", {}};
    auto& c = plugin.commands;
    c.emplace("new", answering([](PluginCall& call) -> Resultado<nlohmann::json> {
        Resultado<const nlohmann::json*> args = args_object(call);
        if (!args) return error(args.mensaje());
        return create(call, **args);
    }));
    c.emplace("create_default", answering([](PluginCall& call) -> Resultado<nlohmann::json> {
        Entry menu = default_menu(call.app.context().config.product_name);
        const ResourceId rid = call.app.resources().add(menu);
        // The rid doubles as the id, as for `new` without an id, so events from this menu carry a
        // name the page has been told.
        menu->set_id(std::to_string(rid));
        return nlohmann::json{{"rid", rid}, {"id", menu->id()}};
    }));
    c.emplace("append", on_target([](PluginCall& call, const Target& t) -> Resultado<nlohmann::json> {
        Resultado<std::vector<Entry>> items = items_arg(call, *t.args);
        if (!items) return error(items.mensaje());
        return changed(call, t.entry->append(*items));
    }));
    c.emplace("prepend", on_target([](PluginCall& call, const Target& t) -> Resultado<nlohmann::json> {
        Resultado<std::vector<Entry>> items = items_arg(call, *t.args);
        if (!items) return error(items.mensaje());
        return changed(call, t.entry->prepend(*items));
    }));
    c.emplace("insert", on_target([](PluginCall& call, const Target& t) -> Resultado<nlohmann::json> {
        Resultado<std::vector<Entry>> items = items_arg(call, *t.args);
        if (!items) return error(items.mensaje());
        Resultado<std::uint64_t> position = count_arg(call, *t.args, "position");
        if (!position) return error(position.mensaje());
        return changed(call, t.entry->insert(static_cast<std::size_t>(*position), *items));
    }));
    c.emplace("remove", on_target([](PluginCall& call, const Target& t) -> Resultado<nlohmann::json> {
        Resultado<Entry> item = entry_of(call, *t.args, "item");
        if (!item) return error(item.mensaje());
        return changed(call, t.entry->remove(**item));
    }));
    c.emplace("remove_at", on_target([](PluginCall& call, const Target& t) -> Resultado<nlohmann::json> {
        Resultado<std::uint64_t> position = count_arg(call, *t.args, "position");
        if (!position) return error(position.mensaje());
        Resultado<Entry> taken = t.entry->remove_at(static_cast<std::size_t>(*position));
        if (!taken) return error(taken.mensaje());
        // A position past the end is no error: `taken` then holds a null entry, this call still
        // runs, and describe answers null.
        menus_changed(call.app);
        return describe(call, *taken);
    }));
    c.emplace("items", on_target([](PluginCall& call, const Target& t) -> Resultado<nlohmann::json> {
        // The error lets a page tell an item, which can have no list, from a menu that happens to
        // be empty.
        if (!t.entry->holds_items()) return error("a " + std::string(t.entry->kind_name()) + " holds no items");
        nlohmann::json list = nlohmann::json::array();
        for (const Entry& item : t.entry->items()) list.push_back(describe(call, item));
        return list;
    }));
    c.emplace("get", on_target([](PluginCall& call, const Target& t) -> Resultado<nlohmann::json> {
        Resultado<std::string> id = text_arg(call, *t.args, "id");
        if (!id) return error(id.mensaje());
        if (!t.entry->holds_items()) return error("a " + std::string(t.entry->kind_name()) + " holds no items");
        // `id` is the entry's own name, not a rid. A search without a match gives a null entry,
        // which the page receives as null.
        return describe(call, t.entry->find(*id));
    }));
    c.emplace("text", on_target([](PluginCall&, const Target& t) { return value_of(t.entry->text()); }));
    c.emplace("set_text", on_target([](PluginCall& call, const Target& t) -> Resultado<nlohmann::json> {
        Resultado<std::string> text = text_arg(call, *t.args, "text");
        if (!text) return error(text.mensaje());
        return changed(call, t.entry->set_text(std::move(*text)));
    }));
    c.emplace("is_enabled", on_target([](PluginCall&, const Target& t) { return value_of(t.entry->is_enabled()); }));
    c.emplace("set_enabled", on_target([](PluginCall& call, const Target& t) -> Resultado<nlohmann::json> {
        Resultado<bool> enabled = flag_arg(call, *t.args, "enabled");
        if (!enabled) return error(enabled.mensaje());
        return changed(call, t.entry->set_enabled(*enabled));
    }));
    c.emplace("is_checked", on_target([](PluginCall&, const Target& t) { return value_of(t.entry->is_checked()); }));
    c.emplace("set_checked", on_target([](PluginCall& call, const Target& t) -> Resultado<nlohmann::json> {
        Resultado<bool> checked = flag_arg(call, *t.args, "checked");
        if (!checked) return error(checked.mensaje());
        return changed(call, t.entry->set_checked(*checked));
    }));
    c.emplace("set_accelerator", on_target([](PluginCall& call, const Target& t) -> Resultado<nlohmann::json> {
        auto found = t.args->find("accelerator");
        // Absent and null both remove the accelerator, which the model expects as an empty text.
        // An empty text sent by the page would therefore also remove it, so it is refused below
        // and removal has to be asked for with null.
        if (found == t.args->end() || found->is_null()) return changed(call, t.entry->set_accelerator(""));
        Resultado<std::string> accelerator = text_arg(call, *t.args, "accelerator");
        if (!accelerator) return error(accelerator.mensaje());
        if (accelerator->empty()) return error(invalid_args_message(call, "accelerator is empty; send null to remove it"));
        return changed(call, t.entry->set_accelerator(*accelerator));
    }));
    c.emplace("set_icon", on_target([](PluginCall& call, const Target& t) -> Resultado<nlohmann::json> {
        auto found = t.args->find("icon");
        // A missing member clears the icon just as null does; only a value that is present is
        // looked up as an image.
        if (found == t.args->end() || found->is_null()) return changed(call, t.entry->set_icon(nullptr));
        Resultado<ResourceId> rid = id_arg(call, *t.args, "icon");
        if (!rid) return error(rid.mensaje());
        Resultado<std::shared_ptr<ImageResource>> icon = call.app.resources().get_as<ImageResource>(*rid, "an image");
        if (!icon) return error(icon.mensaje());
        return changed(call, t.entry->set_icon(std::move(*icon)));
    }));
    c.emplace("set_as_window_menu", on_target([](PluginCall& call, const Target& t) -> Resultado<nlohmann::json> {
        if (t.entry->kind() != MenuKind::menu) return error("only a menu can be a window's menu bar");
        // Starts as a success value; window_of replaces it only when the label has the wrong type.
        Resultado<std::string> failure = std::string();
        std::string label = window_of(call, *t.args, failure);
        if (!failure) return error(failure.mensaje());
        // The menu bar is set first, and changed then calls menus_changed only if that worked.
        return changed(call, show_window_menu(call.app, label, t.entry));
    }));
    c.emplace("set_as_app_menu", on_target([](PluginCall& call, const Target& t) -> Resultado<nlohmann::json> {
        if (t.entry->kind() != MenuKind::menu) return error("only a menu can be the application's menu bar");
        show_app_menu(call.app, t.entry);
        return nlohmann::json(nullptr);
    }));
    c.emplace("popup", on_target([](PluginCall& call, const Target& t) -> Resultado<nlohmann::json> {
        if (!t.entry->holds_items()) return error("only a menu or a submenu can pop up");
        Resultado<std::string> failure = std::string();
        std::string label = window_of(call, *t.args, failure);
        if (!failure) return error(failure.mensaje());
        // Stays empty when the page sends no position or null, which leaves the choice of place to
        // popup_menu.
        std::optional<LogicalPosition> position;
        if (auto at = t.args->find("position"); at != t.args->end() && !at->is_null()) {
            auto coordinate = [&](const char* name) {
                // The order of these tests matters: at() throws on a value that is not an object
                // or lacks the name, and get<double>() throws on one that is not a number. A
                // position of {"x": 10} passes for x and is refused for y.
                return at->is_object() && at->contains(name) && at->at(name).is_number() &&
                       std::isfinite(at->at(name).get<double>());
            };
            if (!coordinate("x") || !coordinate("y")) {
                return error(invalid_args_message(call, "position must be {x, y} in logical pixels"));
            }
            position = LogicalPosition{at->at("x").get<double>(), at->at("y").get<double>()};
        }
        // Showing a popup edits no entry, so menus_changed is not called here.
        if (Resultado<void> shown = popup_menu(call.app, label, t.entry, position); !shown) return error(shown.mensaje());
        return nlohmann::json(nullptr);
    }));
    c.emplace("set_as_windows_menu_for_nsapp", answering(other_platform));
    c.emplace("set_as_help_menu_for_nsapp", answering(other_platform));
    return plugin;
}

}  // namespace kelvara::framework
