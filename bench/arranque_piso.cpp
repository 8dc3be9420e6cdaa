// The floor for the start-up benchmark: a bare WebKitGTK window that loads a tiny inline
// page, which logs one console line once its document is parsed and then closes the window.
// What WebKit itself costs to start and show a page, with nothing of ours in it.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace {

constexpr const char* pagina = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Piso</title>
<script>
document.addEventListener('DOMContentLoaded', () => {
  console.log('KELVARA-ARRANQUE cargada');
  window.close();
});
</script></head><body><p>Piso.</p></body></html>)";

void on_close(WebKitWebView*, gpointer window) { gtk_widget_destroy(GTK_WIDGET(window)); }

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
    GtkWidget* view = webkit_web_view_new();
    g_object_set(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)), "enable-write-console-messages-to-stdout",
                 TRUE, nullptr);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(view, "close", G_CALLBACK(on_close), window);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), pagina, nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
