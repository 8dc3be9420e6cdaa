#pragma once
// Addresses of the application's own scheme and the rules of the command bridge
// that need no web view. Pure functions, safe from any thread.
#include <optional>
#include <string>
#include <string_view>

namespace kelvara::framework {

inline constexpr std::string_view app_scheme = "kelvara";
inline constexpr std::string_view app_host = "localhost";
inline constexpr std::string_view app_origin = "kelvara://localhost";
// Calls are POSTed to this path + the percent-encoded command name.
inline constexpr std::string_view invoke_path_prefix = "/__kelvara_ipc__/";
// Set by the bridge on every call. No request that a foreign frame can make without an
// Origin header (no-cors fetch, forms) can carry it.
inline constexpr std::string_view invoke_marker_header = "Kelvara-Invoke";

// The address a window opens: a web-file path becomes an address of the application's
// scheme; "about:blank" and absolute addresses stay as they are.
std::string window_address(std::string_view url);

// True when `uri` is an address of the application's own scheme and host.
bool is_local_address(std::string_view uri);

// The command named by a call's (still percent-encoded) path; absent when the path is
// not a call or its name is empty or badly escaped.
std::optional<std::string> command_from_path(std::string_view encoded_path);

std::string not_found_message(std::string_view name);
std::string not_allowed_message(std::string_view name);
std::string origin_refused_message(std::string_view name);

// The page's side of the bridge, run in every frame before the page's own scripts:
// window.__KELVARA_IPC__ with invoke(name, args, {headers}), listen(event, callback)
// (resolves to a function that stops listening), emit(event, payload) and
// emitTo(target, event, payload).
std::string_view bridge_script();

// What the framework calls in a page, with the page's callback number and the event
// {event, id, payload}, to deliver an event to a listener.
inline constexpr std::string_view event_delivery_function = "window.__KELVARA_IPC__.__deliver";

}  // namespace kelvara::framework
