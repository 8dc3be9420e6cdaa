#include "framework/bridge_rules.hpp"

#include <glib.h>

namespace kelvara::framework {

std::string window_address(std::string_view url) {
    if (url == "about:blank" || url.find("://") != std::string_view::npos) return std::string(url);
    while (!url.empty() && url.front() == '/') url.remove_prefix(1);
    return std::string(app_origin) + "/" + std::string(url);
}

bool is_local_address(std::string_view uri) {
    std::string owned(uri);
    GUri* parsed = g_uri_parse(owned.c_str(), G_URI_FLAGS_ENCODED, nullptr);
    if (!parsed) return false;
    const char* host = g_uri_get_host(parsed);
    bool local = g_uri_get_scheme(parsed) == app_scheme && host && host == app_host &&
                 g_uri_get_port(parsed) == -1 && !g_uri_get_userinfo(parsed);
    g_uri_unref(parsed);
    return local;
}

std::optional<std::string> command_from_path(std::string_view encoded_path) {
    if (!encoded_path.starts_with(invoke_path_prefix)) return std::nullopt;
    std::string escaped(encoded_path.substr(invoke_path_prefix.size()));
    if (escaped.empty()) return std::nullopt;
    GBytes* bytes = g_uri_unescape_bytes(escaped.c_str(), escaped.size(), nullptr, nullptr);
    if (!bytes) return std::nullopt;
    gsize size = 0;
    const char* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    std::string name(data ? data : "", size);
    g_bytes_unref(bytes);
    return name;
}

std::string not_found_message(std::string_view name) {
    return "Command " + std::string(name) + " not found";
}

std::string not_allowed_message(std::string_view name) {
    return "command " + std::string(name) + " not allowed";
}

std::string origin_refused_message(std::string_view name) {
    return "command " + std::string(name) + " not allowed on this origin";
}

std::string_view bridge_script() {
    // Captures fetch and friends before the page runs, so a page that replaces them
    // later cannot intercept its own calls.
    static constexpr std::string_view script = R"js((function () {
  'use strict';
  if (Object.prototype.hasOwnProperty.call(window, '__KELVARA_IPC__')) return;
  var fetchFn = window.fetch.bind(window);
  var HeadersCtor = window.Headers;
  var stringify = JSON.stringify;
  var parse = JSON.parse;
  var toTag = Object.prototype.toString;
  var isView = ArrayBuffer.isView;
  var endpoint = 'kelvara://localhost/__kelvara_ipc__/';
  function read(response) {
    var type = response.headers.get('Content-Type') || '';
    if (response.ok && type.indexOf('application/octet-stream') === 0) {
      return response.arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
    }
    return response.text().then(function (text) {
      var value;
      try { value = parse(text); } catch (e) { value = text; }
      if (response.ok) return value;
      throw value;
    });
  }
  function invoke(nombre, argumentos, opciones) {
    try {
      var headers = new HeadersCtor();
      var extra = opciones && opciones.headers;
      if (extra) {
        Object.keys(extra).forEach(function (k) { headers.set(k, String(extra[k])); });
      }
      headers.set('Kelvara-Invoke', '1');
      var body;
      if (isView(argumentos) || toTag.call(argumentos) === '[object ArrayBuffer]') {
        body = argumentos;
        headers.set('Content-Type', 'application/octet-stream');
      } else {
        var text = argumentos === undefined ? '{}' : stringify(argumentos);
        body = text === undefined ? 'null' : text;
        headers.set('Content-Type', 'application/json');
      }
      return fetchFn(endpoint + encodeURIComponent(String(nombre)),
                     { method: 'POST', body: body, headers: headers, cache: 'no-store' })
        .then(read);
    } catch (e) {
      return Promise.reject(e);
    }
  }
  // Event listeners by callback number; the framework names the number on delivery.
  var callbacks = Object.create(null);
  var nextHandler = 1;
  function deliver(handler, event) {
    var callback = callbacks[handler];
    if (typeof callback !== 'function') return;
    try { callback(event); } catch (e) { setTimeout(function () { throw e; }, 0); }
  }
  function listen(event, callback) {
    if (typeof callback !== 'function') return Promise.reject('listen needs a callback function');
    var handler = nextHandler++;
    callbacks[handler] = callback;
    return invoke('plugin:event|listen', { event: event, handler: handler }).then(function (id) {
      return function unlisten() {
        delete callbacks[handler];
        return invoke('plugin:event|unlisten', { event: event, eventId: id });
      };
    }, function (e) {
      delete callbacks[handler];
      throw e;
    });
  }
  function emit(event, payload) {
    return invoke('plugin:event|emit', { event: event, payload: payload });
  }
  function emitTo(target, event, payload) {
    return invoke('plugin:event|emit_to', { target: target, event: event, payload: payload });
  }
  Object.defineProperty(window, '__KELVARA_IPC__', {
    value: Object.freeze({ invoke: invoke, listen: listen, emit: emit, emitTo: emitTo, __deliver: deliver }),
    writable: false, configurable: false, enumerable: false
  });
})();
)js";
    return script;
}

}  // namespace kelvara::framework
