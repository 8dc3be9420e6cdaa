// Families whose commands are not built yet: each command answers that its family is
// not available yet. A family that gets its commands moves out of this file.
#include "framework/builtin_plugins.hpp"
#include "framework/core_families.hpp"

namespace kelvara::framework {
namespace {

Plugin pending(std::string_view key) { return pending_plugin(std::string(key), core_family(key)->commands); }

}  // namespace

Plugin make_path_plugin() { return pending("path"); }
Plugin make_event_plugin() { return pending("event"); }
Plugin make_window_plugin() { return pending("window"); }
Plugin make_webview_plugin() { return pending("webview"); }
Plugin make_app_plugin() { return pending("app"); }

}  // namespace kelvara::framework
