/*
 * Handles the end of a window's web process. The first end reloads the page and notes the time in
 * reloaded_at; another within 30 seconds shows the window's fallback text and stops watching.
 */
#include <cstdio>
#include <string>

#include "framework/gtk/app.impl.hpp"
#include "framework/gtk/window.impl.hpp"

namespace kelvara::framework {
namespace {

// A second end this soon after the reload means the page cannot be brought back by reloading.
constexpr gint64 again_within_us = 30 * G_USEC_PER_SEC;

const char* reason_text(WebKitWebProcessTerminationReason reason) {
    return reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "exceeded its memory limit" : "crashed or was killed";
}

void log_line(const Window::Impl& window, const std::string& text) {
    const std::string& name = window.app->context.config.product_name;
    std::fprintf(stderr, "%s: %s\n", name.empty() ? "application" : name.c_str(), text.c_str());
    std::fflush(stderr);
}

void show_text(WebKitWebView* view, const std::string& text) {
    // Escaping makes angle brackets and ampersands in the text appear as written instead of being
    // parsed as HTML.
    gchar* escaped = g_markup_escape_text(text.c_str(), -1);
    const std::string page = std::string("<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\"></head>"
                                         "<body style=\"font: 18px sans-serif; margin: 3em; color: #222\"><p>") +
                             escaped + "</p></body></html>";
    g_free(escaped);
    webkit_web_view_load_alternate_html(view, page.c_str(), "about:blank", nullptr);
}

void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
    auto* window = static_cast<Window::Impl*>(data);
    // A termination requested through the API is no crash, so it causes no reload.
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API || !window->alive()) return;
    const gint64 now = g_get_monotonic_time();
    // Zero means never reloaded. After a reload at 100 s, an end at 120 s counts as again, but one
    // at 131 s earns a fresh reload and restarts the period.
    const bool again = window->reloaded_at != 0 && now - window->reloaded_at < again_within_us;
    if (!again) {
        log_line(*window, "the web process of window " + window->label + " " + reason_text(reason) +
                              "; reloading its page");
        window->reloaded_at = now;
        webkit_web_view_reload(view);
        return;
    }
    log_line(*window, "the web process of window " + window->label + " " + reason_text(reason) +
                          " again right after the reload; the window asks for a restart");
    if (!window->web_process_gone_text.empty()) show_text(view, window->web_process_gone_text);
    // Once disconnected, a later end of this view's process triggers neither a reload nor the
    // text. The data pointer must be the one given when connecting.
    g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(on_web_process_terminated), data);
}

}  // namespace

void watch_web_process(Window::Impl& window) {
    // The handler holds a bare window pointer; on_window_destroy disconnects handlers by that same
    // pointer before it drops the window.
    g_signal_connect(window.view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), &window);
}

}  // namespace kelvara::framework
