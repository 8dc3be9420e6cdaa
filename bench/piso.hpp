/*
 * Reads a request's body to its end in asynchronous chunks on the main loop and then sends a fixed
 * JSON answer. One heap-allocated FloorRead per request travels as the callback's data:
 * on_floor_request creates it, floor_next and floor_chunk take turns until a read brings nothing,
 * and answer_floor replies and frees it. The scheme has to be registered on a web context before
 * its pages post to it.
 */
#pragma once
// The floor of a page's POST: a bare scheme handler "piso" that only reads the body and answers
// "null", with no bridge behind it. For the benchmarks only.
#include <webkit2/webkit2.h>

#include <vector>

namespace piso {

inline constexpr gsize chunk = gsize{1} << 20;

// Owns one reference to the request and one to the body stream, which is null when the request has
// no body. answer_floor releases both.
struct FloorRead {
    WebKitURISchemeRequest* request;
    GInputStream* stream;
    std::vector<guint8> bytes;
};

inline void answer_floor(FloorRead* read) {
    // Static because the memory stream does not copy these bytes and may read them after this
    // function returns. The length 4 leaves out the closing null.
    static const char body[] = "null";
    GInputStream* stream = g_memory_input_stream_new_from_data(body, 4, nullptr);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, 4);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    // The page comes from another origin, so without this header its script could not read the
    // answer.
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
    soup_message_headers_append(headers, "Content-Type", "application/json");
    // The response takes over the headers, so they are not released here.
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(read->request, response);
    g_object_unref(response);
    g_object_unref(stream);
    if (read->stream) g_object_unref(read->stream);
    g_object_unref(read->request);
    delete read;
}

inline void floor_next(FloorRead* read);

inline void floor_chunk(GObject* source, GAsyncResult* result, gpointer data) {
    auto* read = static_cast<FloorRead*>(data);
    gssize got = g_input_stream_read_finish(G_INPUT_STREAM(source), result, nullptr);
    // floor_next grew the buffer by a full chunk before the read, and this trims it to what
    // arrived. If a 1,500,000-byte body fills the first chunk, the second read grows the buffer to
    // 2,097,152, gets 451,424 and leaves 1,500,000.
    read->bytes.resize(read->bytes.size() - chunk + (got > 0 ? static_cast<gsize>(got) : 0));
    // Zero is the end of the body and a negative count a failed read; both finish with the same
    // answer.
    if (got <= 0) {
        answer_floor(read);
        return;
    }
    floor_next(read);
}

// Growing may move the buffer, so it must happen while no read is pending. The callback starts the
// next read only after its own has finished.
inline void floor_next(FloorRead* read) {
    read->bytes.resize(read->bytes.size() + chunk);
    g_input_stream_read_async(read->stream, read->bytes.data() + read->bytes.size() - chunk, chunk,
                              G_PRIORITY_DEFAULT, nullptr, floor_chunk, read);
}

inline void on_floor_request(WebKitURISchemeRequest* request, gpointer) {
    auto* read = new FloorRead{WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)),
                               webkit_uri_scheme_request_get_http_body(request), {}};
    if (!read->stream) {
        answer_floor(read);
        return;
    }
    floor_next(read);
}

inline void register_floor_scheme(WebKitWebContext* web_context) {
    webkit_web_context_register_uri_scheme(web_context, "piso", on_floor_request, nullptr, nullptr);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(webkit_web_context_get_security_manager(web_context),
                                                                "piso");
}

}  // namespace piso
