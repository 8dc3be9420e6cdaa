/*
 * Keeps one web context per data folder, and one user content manager shared by the views that ask
 * for it. The first request for a folder creates it, builds the context, registers the
 * application's scheme and stores the result; later requests get the stored context. Scheme
 * requests then come back through on_scheme_request to the same App::Impl.
 */
#include <glib/gstdio.h>

#include <cerrno>
#include <string>

#include "framework/bridge_rules.hpp"
#include "framework/gtk/app.impl.hpp"
#include "framework/gtk/scheme.impl.hpp"

namespace kelvara::framework {
namespace {

// Takes over a string allocated by GLib and frees it; null becomes an empty string.
std::string owned_string(gchar* text) {
    std::string out = text ? text : "";
    g_free(text);
    return out;
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    handle_scheme_request(request, *static_cast<App::Impl*>(data));
}

Resultado<void> make_folder(const std::string& path) {
    if (g_mkdir_with_parents(path.c_str(), 0700) != 0) {
        // errno is saved first, since building the message can overwrite it.
        int code = errno;
        return error("cannot create the web view's data folder " + path + ": " + g_strerror(code));
    }
    if (!g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)) {
        return error("cannot create the web view's data folder " + path + ": not a folder");
    }
    return {};
}

}  // namespace

// The result is the key of web_contexts, so different spellings must agree: data/./x and data/x
// both give one absolute path. A relative path starts from the current directory, and symbolic
// links are not resolved.
std::string App::Impl::data_folder_for(const std::optional<std::string>& data_directory) const {
    return data_directory ? owned_string(g_canonicalize_filename(data_directory->c_str(), nullptr))
                          : owned_string(g_build_filename(g_get_user_data_dir(), context.config.identifier.c_str(),
                                                          nullptr));
}

// Looks up without creating, so a null result means no context has been made for that folder yet.
WebKitWebContext* App::Impl::existing_web_context(const std::optional<std::string>& data_directory) const {
    auto found = web_contexts.find(data_folder_for(data_directory));
    return found == web_contexts.end() ? nullptr : found->second;
}

Resultado<WebKitWebContext*> App::Impl::web_context_for(const std::optional<std::string>& data_directory) {
    const std::string& id = context.config.identifier;
    std::string data = data_folder_for(data_directory);
    // A chosen data folder holds its cache too; the default setup puts the cache under the user's
    // cache directory.
    std::string cache = data_directory ? data
                                       : owned_string(g_build_filename(g_get_user_cache_dir(), id.c_str(), nullptr));
    if (auto found = web_contexts.find(data); found != web_contexts.end()) return found->second;

    if (Resultado<void> made = make_folder(data); !made) return error(made.mensaje());

    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    WebKitWebContext* web_context = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);

    const std::string scheme(app_scheme);
    // The context keeps a bare pointer to this object, so the object must outlive requests made
    // through the context.
    webkit_web_context_register_uri_scheme(web_context, scheme.c_str(), on_scheme_request, this, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
    // Pages of the scheme count as a secure origin, and the next line lets cross-origin requests
    // to it go through CORS checks.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());

    // The map keeps the reference from creation, which is why nothing is released here.
    web_contexts.emplace(data, web_context);
    return web_context;
}

WebKitUserContentManager* App::Impl::user_content() {
    if (!content_manager) {
        content_manager = webkit_user_content_manager_new();
        const std::string source(bridge_script());
        // The script runs in every frame at document start, so the bridge exists before the page's
        // own scripts run.
        WebKitUserScript* script =
            webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(content_manager, script);
        webkit_user_script_unref(script);
    }
    return content_manager;
}

}  // namespace kelvara::framework
