#pragma once
// The rules of the PDF hand-over folder.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kelvara {

inline constexpr std::string_view nombre_pdf_predeterminado = "documento.pdf";
inline constexpr std::string_view prefijo_carpeta_entrega = "kelvara-impresion-";
inline constexpr std::chrono::seconds edad_maxima_entrega{43'200};

// The accepted name with ".pdf" appended unless it already ends so, in any case.
std::string con_extension_pdf(std::string_view nombre);

// USER, else USERNAME, each only when set and valid UTF-8 (empty counts as set); else "usuario".
std::string usuario_de_entorno(const std::optional<std::string>& user, const std::optional<std::string>& username);

// Stale: last written more than 43 200 whole seconds before now; a future time never is.
bool entrega_vencida(std::chrono::system_clock::time_point escrito, std::chrono::system_clock::time_point ahora);

}  // namespace kelvara
