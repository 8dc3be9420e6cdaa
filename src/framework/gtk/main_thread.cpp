#include <glib.h>

#include <functional>
#include <memory>

#include "framework/tasks.hpp"

namespace kelvara::framework {
namespace {

gboolean run_once(gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}

void destroy_work(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

// Always queued, never run in place: a worker may find the default context free between
// two iterations of the loop, and GTK must not run there.
void run_on_main(std::function<void()> work) {
    g_idle_add_full(G_PRIORITY_DEFAULT, run_once, new std::function<void()>(std::move(work)), destroy_work);
}

}  // namespace kelvara::framework
