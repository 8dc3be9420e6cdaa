// The floor for the print-window benchmark: a bare WebKitGTK window that loads the same
// page from disk and answers every `create` with a related view in a new window, shown on
// ready-to-show and destroyed on close. What WebKit itself costs, with nothing of ours.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

namespace {

int open_windows = 0;

void on_destroy(GtkWidget*, gpointer) {
    if (--open_windows == 0) gtk_main_quit();
}

void on_close(WebKitWebView*, gpointer window) { gtk_widget_destroy(GTK_WIDGET(window)); }

void on_ready_to_show(WebKitWebView*, gpointer window) { gtk_widget_show_all(GTK_WIDGET(window)); }

GtkWidget* new_window(WebKitWebView* view) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    g_signal_connect(view, "close", G_CALLBACK(on_close), window);
    g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), nullptr);
    ++open_windows;
    return window;
}

GtkWidget* on_create(WebKitWebView* opener, WebKitNavigationAction*, gpointer) {
    auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(opener));
    GtkWidget* window = new_window(view);
    gtk_window_set_default_size(GTK_WINDOW(window), 1000, 800);
    g_signal_connect(view, "ready-to-show", G_CALLBACK(on_ready_to_show), window);
    return GTK_WIDGET(view);
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: impresion_piso PAGE.html\n");
        return 2;
    }
    auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    g_object_set(settings, "enable-write-console-messages-to-stdout", TRUE, "javascript-can-open-windows-automatically",
                 TRUE, "allow-file-access-from-file-urls", TRUE, nullptr);
    GtkWidget* window = new_window(view);
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
    g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
    gchar* uri = g_filename_to_uri(argv[1], nullptr, nullptr);
    webkit_web_view_load_uri(view, uri);
    g_free(uri);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
