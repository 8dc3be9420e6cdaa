// Families whose commands are not built yet: each command answers that its family is
// not available yet. A family that gets its commands moves out of this file.
#include "framework/builtin_plugins.hpp"
#include "framework/core_families.hpp"

namespace kelvara::framework {
namespace {

Plugin pending(std::string_view key) { return pending_plugin(std::string(key), core_family(key)->commands); }

}  // namespace

Plugin make_resources_plugin() { return pending("resources"); }
Plugin make_image_plugin() { return pending("image"); }
Plugin make_menu_plugin() { return pending("menu"); }

}  // namespace kelvara::framework
