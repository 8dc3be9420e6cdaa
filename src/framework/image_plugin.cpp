#include <glib.h>

#include <charconv>
#include <functional>
#include <memory>

#include "framework/app.hpp"
#include "framework/builtin_plugins.hpp"
#include "framework/image.hpp"
#include "framework/permissions.hpp"
#include "framework/plugin_args.hpp"
#include "framework/tasks.hpp"

namespace kelvara::framework {
namespace {

Resultado<const Bytes*> raw_body(const PluginCall& call) {
    const auto* bytes = std::get_if<Bytes>(&call.body);
    if (!bytes) return error(invalid_args_message(call, "the image's bytes must be sent as a raw body, not as JSON"));
    return bytes;
}

Resultado<std::uint64_t> size_header(const PluginCall& call, const char* name) {
    for (const Header& header : call.headers) {
        if (g_ascii_strcasecmp(header.name.c_str(), name) != 0) continue;
        std::uint64_t value = 0;
        const char* end = header.value.data() + header.value.size();
        auto [at, failure] = std::from_chars(header.value.data(), end, value);
        if (failure != std::errc() || at != end || header.value.empty()) {
            return error(invalid_args_message(call, "the header " + std::string(name) + " must be a whole number"));
        }
        return value;
    }
    return error(invalid_args_message(call, "missing the header " + std::string(name)));
}

ResourceId add_image(App& app, Image image) {
    return app.resources().add(std::make_shared<ImageResource>(std::move(image)));
}

Resultado<nlohmann::json> keep(PluginCall& call, Resultado<Image> image) {
    if (!image) return error(image.mensaje());
    return nlohmann::json(add_image(call.app, std::move(*image)));
}

// Decoding a large photograph takes a while, and reading one from a file may wait on its
// drive: it runs off the main thread (`run` chooses the pool), and the image joins the table
// back on the main thread.
void decode_off_main(PluginCall& call, void (*run)(std::function<void()>), std::function<Resultado<Image>()> decode) {
    run([app = &call.app, responder = std::move(call.responder), decode = std::move(decode)]() mutable {
        auto image = std::make_shared<Resultado<Image>>(decode());
        run_on_main([app, responder = std::move(responder), image]() mutable {
            if (!*image) {
                responder.reject(image->mensaje());
                return;
            }
            responder.resolve(add_image(*app, std::move(**image)));
        });
    });
}

Resultado<std::shared_ptr<ImageResource>> image_arg(PluginCall& call) {
    Resultado<const nlohmann::json*> args = args_object(call);
    if (!args) return error(args.mensaje());
    Resultado<ResourceId> rid = id_arg(call, **args, "rid");
    if (!rid) return error(rid.mensaje());
    return call.app.resources().get_as<ImageResource>(*rid, "an image");
}

}  // namespace

// new: raw RGBA body, headers width and height → rid. from_bytes: raw encoded image → rid.
// from_path {path} → rid. rgba {rid} → the RGBA bytes. size {rid} → {width, height}.
Plugin make_image_plugin() {
    Plugin plugin{"image", {}};
    plugin.commands.emplace("new", answering([](PluginCall& call) -> Resultado<nlohmann::json> {
        Resultado<const Bytes*> bytes = raw_body(call);
        if (!bytes) return error(bytes.mensaje());
        Resultado<std::uint64_t> width = size_header(call, "width");
        if (!width) return error(width.mensaje());
        Resultado<std::uint64_t> height = size_header(call, "height");
        if (!height) return error(height.mensaje());
        return keep(call, image_from_rgba(*width, *height, **bytes));
    }));
    plugin.commands.emplace("from_bytes", [](PluginCall& call) {
        auto* bytes = std::get_if<Bytes>(&call.body);
        if (!bytes) return call.responder.reject(raw_body(call).mensaje());
        decode_off_main(call, &spawn, [bytes = std::move(*bytes)] { return decode_image(bytes); });
    });
    plugin.commands.emplace("from_path", [](PluginCall& call) {
        Resultado<const nlohmann::json*> args = args_object(call);
        if (!args) return call.responder.reject(args.mensaje());
        Resultado<std::string> path = text_arg(call, **args, "path");
        if (!path) return call.responder.reject(path.mensaje());
        if (path->empty()) return call.responder.reject(invalid_args_message(call, "path is empty"));
        decode_off_main(call, &spawn_blocking, [path = std::move(*path)] { return load_image(path); });
    });
    plugin.commands.emplace("rgba", [](PluginCall& call) {
        Resultado<std::shared_ptr<ImageResource>> image = image_arg(call);
        if (!image) {
            call.responder.reject(image.mensaje());
            return;
        }
        call.responder.resolve_bytes((*image)->image().rgba);
    });
    plugin.commands.emplace("size", answering([](PluginCall& call) -> Resultado<nlohmann::json> {
        Resultado<std::shared_ptr<ImageResource>> image = image_arg(call);
        if (!image) return error(image.mensaje());
        return nlohmann::json{{"width", (*image)->image().width}, {"height", (*image)->image().height}};
    }));
    return plugin;
}

}  // namespace kelvara::framework
