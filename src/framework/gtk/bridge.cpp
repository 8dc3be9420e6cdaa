#include <libsoup/soup.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "framework/bridge_rules.hpp"
#include "framework/gtk/app.impl.hpp"
#include "framework/gtk/scheme.impl.hpp"
#include "framework/gtk/window.impl.hpp"
#include "framework/invoke.hpp"
#include "framework/permissions.hpp"
#include "framework/plugin.hpp"
#include "framework/tasks.hpp"

namespace kelvara::framework {
namespace {

constexpr gsize body_chunk = gsize{1} << 20;
constexpr std::uint64_t largest_reservation = std::uint64_t{1} << 28;

std::string json_text(const std::string& message) {
    return nlohmann::json(message).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool on_main_thread() { return g_main_context_is_owner(g_main_context_default()); }

void finish_json(WebKitURISchemeRequest* request, bool success, std::string json, const std::string& cors_origin) {
    std::vector<std::pair<std::string, std::string>> headers;
    if (!cors_origin.empty()) headers.emplace_back("Access-Control-Allow-Origin", cors_origin);
    auto* text = new std::string(std::move(json));
    GBytes* body = g_bytes_new_with_free_func(text->data(), text->size(),
                                              [](gpointer data) { delete static_cast<std::string*>(data); }, text);
    finish_request(request, success ? 200 : 400, "application/json", body, headers);
}

// One pending call of a page. The WebKit request is touched on the main thread only,
// and only while the calling window still has its web view.
class PendingCall final : public Responder::Channel {
public:
    PendingCall(WebKitURISchemeRequest* request, std::weak_ptr<Window::Impl> window)
        : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))), window_(std::move(window)) {}

    ~PendingCall() override {
        if (answered_.exchange(true)) return;
        // Released unanswered: end the page's call instead of leaving it waiting.
        post([request = request_, window = window_] {
            if (auto w = window.lock(); w && w->alive()) {
                GError* failure = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_CANCELLED, "the call was not answered");
                webkit_uri_scheme_request_finish_error(request, failure);
                g_error_free(failure);
            }
            g_object_unref(request);
        });
    }

    void deliver(bool success, std::string json) override {
        if (answered_.exchange(true)) return;
        post([request = request_, window = window_, success, json = std::move(json)]() mutable {
            if (auto w = window.lock(); w && w->alive()) finish_json(request, success, std::move(json), {});
            g_object_unref(request);
        });
    }

    void deliver_bytes(Bytes bytes) override {
        if (answered_.exchange(true)) return;
        post([request = request_, window = window_, bytes = std::move(bytes)]() mutable {
            if (auto w = window.lock(); w && w->alive()) {
                auto* held = new Bytes(std::move(bytes));
                GBytes* body = g_bytes_new_with_free_func(held->data(), held->size(),
                                                          [](gpointer data) { delete static_cast<Bytes*>(data); }, held);
                finish_request(request, 200, "application/octet-stream", body);
            }
            g_object_unref(request);
        });
    }

private:
    template <typename Work>
    static void post(Work work) {
        if (on_main_thread()) {
            work();
        } else {
            run_on_main(std::move(work));
        }
    }

    WebKitURISchemeRequest* request_;
    std::weak_ptr<Window::Impl> window_;
    std::atomic<bool> answered_{false};
};

struct BodyRead {
    App::Impl* app = nullptr;
    GInputStream* stream = nullptr;
    std::weak_ptr<Window::Impl> window;
    std::shared_ptr<PendingCall> call;
    std::string name;
    bool raw = false;
    Headers headers;
    Sender sender;
    Bytes bytes;
};

void dispatch(std::unique_ptr<BodyRead> read) {
    InvokeRequest request;
    request.name = read->name;
    request.headers = std::move(read->headers);
    request.sender = std::move(read->sender);
    request.responder = Responder(read->call);
    if (read->raw) {
        request.body = std::move(read->bytes);
    } else if (read->bytes.empty()) {
        request.body = nlohmann::json::object();
    } else {
        nlohmann::json args = nlohmann::json::parse(read->bytes.begin(), read->bytes.end(), nullptr, false);
        if (args.is_discarded()) {
            read->call->deliver(false, json_text("invalid args for command " + read->name + ": the body is not JSON"));
            return;
        }
        request.body = std::move(args);
    }
    App::Impl& app = *read->app;
    std::shared_ptr<PendingCall> call = std::move(read->call);
    std::string name = std::move(read->name);
    read.reset();
    if (std::optional<CommandKey> key = parse_command_key(name)) {
        PluginCall plugin_call{*app.running,          std::string(key->family), std::string(key->command),
                               std::move(request.body), std::move(request.headers), std::move(request.sender),
                               std::move(request.responder)};
        app.plugins.dispatch(plugin_call);
        return;
    }
    InvokeHandler handler = app.handler;
    if (!handler || !handler(std::move(request))) call->deliver(false, json_text(not_found_message(name)));
}

void read_next(BodyRead* read);

void on_chunk(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<BodyRead> read(static_cast<BodyRead*>(data));
    GError* failure = nullptr;
    gssize got = g_input_stream_read_finish(G_INPUT_STREAM(source), result, &failure);
    std::size_t before = read->bytes.size() - body_chunk;
    if (got < 0) {
        read->call->deliver(false, json_text("cannot read the body of command " + read->name + ": " + failure->message));
        g_error_free(failure);
        g_object_unref(read->stream);
        return;
    }
    read->bytes.resize(before + static_cast<std::size_t>(got));
    auto window = read->window.lock();
    if (!window || !window->alive()) {
        g_object_unref(read->stream);
        return;
    }
    if (got == 0) {
        g_object_unref(read->stream);
        read->stream = nullptr;
        dispatch(std::move(read));
        return;
    }
    read_next(read.release());
}

// Bounded chunks straight into the growing buffer: memory follows what the page
// actually sends, whatever its headers claim.
void read_next(BodyRead* read) {
    read->bytes.resize(read->bytes.size() + body_chunk);
    g_input_stream_read_async(read->stream, read->bytes.data() + read->bytes.size() - body_chunk, body_chunk,
                              G_PRIORITY_DEFAULT, nullptr, on_chunk, read);
}

Headers all_headers(SoupMessageHeaders* soup_headers) {
    Headers headers;
    if (!soup_headers) return headers;
    soup_message_headers_foreach(
        soup_headers,
        [](const char* name, const char* value, gpointer data) {
            static_cast<Headers*>(data)->push_back(Header{name, value});
        },
        &headers);
    return headers;
}

std::uint64_t announced_length(SoupMessageHeaders* headers) {
    const char* text = headers ? soup_message_headers_get_one(headers, "Content-Length") : nullptr;
    return text ? std::strtoull(text, nullptr, 10) : 0;
}

}  // namespace

void handle_invoke(WebKitURISchemeRequest* request, App::Impl& app, std::string name) {
    SoupMessageHeaders* soup_headers = webkit_uri_scheme_request_get_http_headers(request);
    const char* origin = soup_headers ? soup_message_headers_get_one(soup_headers, "Origin") : nullptr;
    std::shared_ptr<Window::Impl> window = app.window_of(webkit_uri_scheme_request_get_web_view(request));
    const char* page = window && window->view ? webkit_web_view_get_uri(window->view) : nullptr;

    // WebKit names the caller's origin only on cross-origin calls; what it names and
    // what the web view shows must both be ours. A foreign frame's no-cors request carries
    // no Origin either, but it cannot carry the bridge's marker, and is refused before its
    // body is touched.
    const std::string marker(invoke_marker_header);
    const char* marked = soup_headers ? soup_message_headers_get_one(soup_headers, marker.c_str()) : nullptr;
    bool local = window && marked && std::string_view(marked) == "1" &&
                 (!origin || std::string_view(origin) == app_origin) && page && is_local_address(page);
    // The caller is the web view the request came from, never anything the page sent.
    Caller caller{window ? std::string_view(window->label) : std::string_view{},
                  window ? std::string_view(window->label) : std::string_view{}, local, page ? page : ""};
    if (!app.admit(app.context.authority.table, name, caller)) {
        if (!local) {
            finish_json(request, false, json_text(origin_refused_message(name)), origin ? origin : "");
        } else {
            finish_json(request, false, json_text(not_allowed_message(name)), {});
        }
        return;
    }

    auto read = std::make_unique<BodyRead>();
    read->app = &app;
    read->window = window;
    read->call = std::make_shared<PendingCall>(request, window);
    read->name = std::move(name);
    const char* type = soup_headers ? soup_message_headers_get_one(soup_headers, "Content-Type") : nullptr;
    read->raw = type && std::string_view(type).starts_with("application/octet-stream");
    read->headers = all_headers(soup_headers);
    read->sender = Sender{window->label, window->label, true, page};
    read->bytes.reserve(std::min(announced_length(soup_headers), largest_reservation) + body_chunk);

    read->stream = webkit_uri_scheme_request_get_http_body(request);
    if (!read->stream) {
        dispatch(std::move(read));
        return;
    }
    read_next(read.release());
}

}  // namespace kelvara::framework
