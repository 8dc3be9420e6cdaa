#pragma once
// A value or a readable message: errors cross layers as values, never as exceptions.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kelvara {

struct Error {
    std::string mensaje;
};

inline Error error(std::string mensaje) { return Error{std::move(mensaje)}; }

namespace detalle {
// What a success answers when asked for its message.
inline const std::string& sin_mensaje() {
    static const std::string vacio;
    return vacio;
}
}  // namespace detalle

template <typename T>
class [[nodiscard]] Resultado {
public:
    Resultado(T valor) : estado_(std::in_place_index<0>, std::move(valor)) {}
    Resultado(Error e) : estado_(std::in_place_index<1>, std::move(e)) {}

    bool ok() const { return estado_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& valor() & { return std::get<0>(estado_); }
    const T& valor() const& { return std::get<0>(estado_); }
    T&& valor() && { return std::get<0>(std::move(estado_)); }
    T* operator->() { return &valor(); }
    const T* operator->() const { return &valor(); }
    T& operator*() & { return valor(); }
    const T& operator*() const& { return valor(); }

    // The failure's text; empty on a success.
    const std::string& mensaje() const {
        const Error* e = std::get_if<1>(&estado_);
        return e != nullptr ? e->mensaje : detalle::sin_mensaje();
    }

private:
    std::variant<T, Error> estado_;
};

template <>
class [[nodiscard]] Resultado<void> {
public:
    Resultado() = default;
    Resultado(Error e) : error_(std::move(e)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    // The failure's text; empty on a success.
    const std::string& mensaje() const { return error_ ? error_->mensaje : detalle::sin_mensaje(); }

private:
    std::optional<Error> error_;
};

}  // namespace kelvara
