#pragma once
// The built-in families over the application's resource table: `resources` (closing
// an id), `image` and `menu`. Main thread only.
#include "framework/plugin.hpp"

namespace kelvara::framework {

Plugin make_resources_plugin();
Plugin make_image_plugin();
Plugin make_menu_plugin();

}  // namespace kelvara::framework
