/*
 * Keeps the wording of the host's messages in one place, as compile-time views of literals plus
 * one helper that builds a sentence around a heading. Callers wrap a view in std::string when they
 * need an owned error text. Entries that end in a colon and a space are beginnings, to be
 * completed with a detail.
 */
#pragma once
// The host's own texts, exactly as the page shows them.
#include <string>
#include <string_view>

namespace kelvara::mensajes {

inline constexpr std::string_view carpeta_no_existe =
    "La carpeta de respaldo no existe o no está conectada (¿se desconectó la USB?).";
inline constexpr std::string_view nombre_no_valido = "Nombre de archivo no válido.";
inline constexpr std::string_view archivo_incompleto = "El archivo no llegó completo.";
inline constexpr std::string_view ruta_no_valida = "Ruta no válida.";
// The final space belongs to the text, so a detail can be appended directly.
inline constexpr std::string_view no_se_pudo_escribir = "No se pudo escribir el archivo: ";
inline constexpr std::string_view no_se_pudo_guardar = "No se pudo guardar el archivo: ";
// After no_se_pudo_guardar, when another program held the file past the wait's limit.
inline constexpr std::string_view archivo_en_uso = "otro programa lo está usando; inténtelo de nuevo en un momento.";
inline constexpr std::string_view no_se_pudo_leer_carpeta = "No se pudo leer la carpeta: ";
inline constexpr std::string_view solo_respaldos = "Solo se borran respaldos de Kelvara.";
inline constexpr std::string_view no_se_pudo_borrar = "No se pudo borrar: ";
inline constexpr std::string_view no_se_pudo_preparar_pdf = "No se pudo preparar el PDF: ";
inline constexpr std::string_view solo_en_linux = "Solo en Linux.";
inline constexpr std::string_view no_se_pudo_iniciar = "No se pudo iniciar Kelvara";
inline constexpr std::string_view dejo_de_responder =
    "Kelvara dejó de responder. Cierre esta ventana y vuelva a abrir Kelvara.";

// The heading is copied as given between the quotation marks: "Fecha" gives "Falta el dato
// «Fecha».".
inline std::string falta_dato(std::string_view encabezado) {
    return std::string("Falta el dato «").append(encabezado).append("».");
}

}  // namespace kelvara::mensajes
