/*
 * Answers the requests a web view makes under the application's scheme. A POST whose path names a
 * command goes to handle_invoke, while GET and HEAD are looked up in the asset table. Asset work
 * moves from the main thread to the pool and back, so the request and body must stay referenced
 * across both hops. Replies built here end in finish_request, which consumes the body it is given.
 */
#include <libsoup/soup.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/asset_serving.hpp"
#include "framework/assets.hpp"
#include "framework/bridge_rules.hpp"
#include "framework/gtk/app.impl.hpp"
#include "framework/gtk/scheme.impl.hpp"
#include "framework/gtk/window.impl.hpp"
#include "framework/tasks.hpp"

namespace kelvara::framework {
namespace {

// The path keeps its percent escapes and loses the query: path /a%20b with query x=1 gives /a%20b.
// A URI that does not parse counts as the root path.
std::string encoded_path(const char* uri) {
    GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_ENCODED, nullptr);
    if (!parsed) return "/";
    std::string path = g_uri_get_path(parsed);
    g_uri_unref(parsed);
    return path;
}

GBytes* text_bytes(std::string_view text) { return g_bytes_new(text.data(), text.size()); }

template <typename Buffer>
GBytes* take_bytes(Buffer&& buffer) {
    // The buffer moves to the heap before its data pointer is read, so the GBytes points at
    // storage that stays put until its last reference goes and the callback deletes the holder.
    auto* held = new std::decay_t<Buffer>(std::forward<Buffer>(buffer));
    return g_bytes_new_with_free_func(held->data(), held->size(),
                                      [](gpointer data) { delete static_cast<std::decay_t<Buffer>*>(data); }, held);
}

// Decompressing a large web file takes a while, so it runs on the pool; the request
// is finished on the main thread, and only while its window still has its web view.
void serve_web_file(WebKitURISchemeRequest* request, std::weak_ptr<Window::Impl> window, const AssetTable& assets,
                    std::string path) {
    // This reference keeps the request alive after the scheme callback returns; the main-thread
    // step drops it whether or not the window is still there.
    g_object_ref(request);
    // The asset table is captured by reference, so it has to outlive the pool task.
    spawn([request, window = std::move(window), &assets, path = std::move(path)] {
        ServedAsset served = serve_asset(assets, path);
        GBytes* body = take_bytes(std::move(served.bytes));
        // Copied into a string because the served asset is local to the pool task and gone when
        // the main-thread step runs.
        std::string type(served.mime_type);
        run_on_main([request, window, body, type] {
            if (auto w = window.lock(); w && w->alive()) {
                finish_request(request, 200, type, body);
            } else {
                // The body travels as a raw pointer, so exactly one branch must release it:
                // finish_request does so above, this line does so here.
                g_bytes_unref(body);
            }
            g_object_unref(request);
        });
    });
}

}  // namespace

void finish_request(WebKitURISchemeRequest* request, int status, const std::string& content_type, GBytes* body,
                    const std::vector<std::pair<std::string, std::string>>& extra_headers) {
    GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(status), nullptr);
    webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", content_type.c_str());
    soup_message_headers_append(headers, "Cache-Control", "no-store");
    for (const auto& [name, value] : extra_headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    // The response takes ownership of the headers, so they are not freed here, unlike the
    // response, stream and body below.
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(body);
}

void handle_scheme_request(WebKitURISchemeRequest* request, App::Impl& app) {
    const char* method_text = webkit_uri_scheme_request_get_http_method(request);
    std::string_view method = method_text ? method_text : "GET";
    std::string path = encoded_path(webkit_uri_scheme_request_get_uri(request));

    if (method == "POST") {
        if (std::optional<std::string> name = command_from_path(path)) {
            handle_invoke(request, app, std::move(*name));
        } else {
            finish_request(request, 404, "text/plain", text_bytes("no such command address"));
        }
        return;
    }
    if (method != "GET" && method != "HEAD") {
        finish_request(request, 405, "text/plain", text_bytes("method not allowed"));
        return;
    }
    if (!app.context.assets) {
        finish_request(request, 404, "text/plain", text_bytes("no web files"));
        return;
    }
    // The window is passed on as a weak pointer, so a slow load does not keep a closed window
    // alive.
    serve_web_file(request, app.window_of(webkit_uri_scheme_request_get_web_view(request)), *app.context.assets,
                   std::move(path));
}

}  // namespace kelvara::framework
