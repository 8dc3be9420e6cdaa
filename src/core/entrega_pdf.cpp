#include "core/entrega_pdf.hpp"

#include "base/unicode.hpp"

namespace kelvara {
namespace {

char minuscula_ascii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Replacement changes a text exactly when it holds an ill-formed sequence.
bool utf8_valido(const std::string& texto) { return utf8_con_reemplazo(texto) == texto; }

}  // namespace

std::string con_extension_pdf(std::string_view nombre) {
    // Full Unicode lower-casing maps no character outside ASCII onto ".", "p", "d" or "f",
    // so comparing the last four bytes without regard to ASCII case gives the same answer.
    constexpr std::string_view extension = ".pdf";
    bool tiene = nombre.size() >= extension.size();
    for (std::size_t i = 0; tiene && i < extension.size(); ++i) {
        tiene = minuscula_ascii(nombre[nombre.size() - extension.size() + i]) == extension[i];
    }
    std::string resultado(nombre);
    if (!tiene) resultado.append(extension);
    return resultado;
}

std::string usuario_de_entorno(const std::optional<std::string>& user, const std::optional<std::string>& username) {
    if (user && utf8_valido(*user)) return *user;
    if (username && utf8_valido(*username)) return *username;
    return "usuario";
}

bool entrega_vencida(std::chrono::system_clock::time_point escrito, std::chrono::system_clock::time_point ahora) {
    if (escrito > ahora) return false;
    return std::chrono::duration_cast<std::chrono::seconds>(ahora - escrito) > edad_maxima_entrega;
}

}  // namespace kelvara
