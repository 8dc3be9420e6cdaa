#pragma once
// A page's call of a named command, as the bridge delivers it to the application.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace kelvara::framework {

using Bytes = std::vector<std::uint8_t>;

struct Header {
    std::string name;
    std::string value;  // raw bytes as sent
};
using Headers = std::vector<Header>;

// JSON arguments, or a raw byte body carried unchanged.
using InvokeBody = std::variant<nlohmann::json, Bytes>;

struct Sender {
    std::string window_label;
    std::string webview_label;
    bool local_origin = false;
    std::string url;  // the calling page's address
};

// Answers one call exactly once. Safe from any thread; an answer to a page that
// has gone away is dropped. Answering twice keeps the first.
class Responder {
public:
    struct Channel {
        virtual ~Channel() = default;
        virtual void deliver(bool success, std::string json_text) = 0;
        // A successful answer that is raw bytes, not JSON. Channels that cannot carry
        // bytes fail the call instead.
        virtual void deliver_bytes(Bytes bytes) {
            (void)bytes;
            deliver(false, "\"this call cannot be answered with bytes\"");
        }
    };

    Responder() = default;
    explicit Responder(std::shared_ptr<Channel> channel) : channel_(std::move(channel)) {}

    void resolve(const nlohmann::json& value) { send(true, value); }
    void reject(const nlohmann::json& value) { send(false, value); }
    // The page receives a Uint8Array with these bytes.
    void resolve_bytes(Bytes bytes) {
        if (auto channel = std::move(channel_)) channel->deliver_bytes(std::move(bytes));
    }
    bool answered() const { return !channel_; }

private:
    void send(bool success, const nlohmann::json& value) {
        if (auto channel = std::move(channel_)) {
            channel->deliver(success, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        }
    }
    std::shared_ptr<Channel> channel_;
};

struct InvokeRequest {
    std::string name;
    InvokeBody body;
    Headers headers;
    Sender sender;
    Responder responder;
};

// The application's command handler: true when it took the request (answered now
// or later); false leaves the request to the bridge, which answers "not found".
using InvokeHandler = bool (*)(InvokeRequest request);

}  // namespace kelvara::framework
