#pragma once
// File operations of the backup commands. Every call is safe from any thread; nothing
// keeps state between calls.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kelvara::os {

// An operating-system failure, kept as the system gave it; its text follows the host's messages.
class ErrorSistema {
public:
    static ErrorSistema de_numero(int numero) { return ErrorSistema(numero); }
    // The system accepted a write but took no byte of it.
    static ErrorSistema escritura_sin_avance() { return ErrorSistema(0); }
    // Another writer, of this program or not, held the file past the wait's limit.
    static ErrorSistema turno_agotado() { return ErrorSistema(-1); }

    bool es_turno_agotado() const { return numero_ == -1; }
    int numero() const { return numero_; }
    std::string texto() const;

private:
    explicit ErrorSistema(int numero) : numero_(numero) {}
    int numero_;
};

template <typename T>
class [[nodiscard]] ResultadoSistema {
public:
    ResultadoSistema(T valor) : estado_(std::in_place_index<0>, std::move(valor)) {}
    ResultadoSistema(ErrorSistema e) : estado_(std::in_place_index<1>, e) {}

    explicit operator bool() const { return estado_.index() == 0; }
    T& operator*() { return std::get<0>(estado_); }
    T* operator->() { return &std::get<0>(estado_); }
    const ErrorSistema& error() const { return std::get<1>(estado_); }

private:
    std::variant<T, ErrorSistema> estado_;
};

// Absolute by this system's rules, judged from the text alone.
bool es_ruta_absoluta(std::string_view ruta);

// Whether the path, with links followed, names an existing folder. Any failure is "no".
bool es_carpeta(std::string_view ruta);

enum class TipoEntrada { ninguna, carpeta, otra };

// An open folder; operations take plain names inside it. Paths of any length can be opened.
class Carpeta {
public:
    // Follows links; the folder stays the same one even if its path is changed afterwards.
    // Needs no read access to the folder, only to reach it.
    static ResultadoSistema<Carpeta> abrir(std::string_view ruta);

    Carpeta(Carpeta&& otra) noexcept : manejador_(std::exchange(otra.manejador_, -1)) {}
    Carpeta& operator=(Carpeta&& otra) noexcept;
    Carpeta(const Carpeta&) = delete;
    Carpeta& operator=(const Carpeta&) = delete;
    ~Carpeta();

    // Writes every byte under `temporal`, flushes it to the device, renames it over `nombre` in
    // one step and flushes the folder. The temporary file is made afresh, with the permission
    // bits of the file it replaces (the umask's for a new one); whatever held its name before
    // (a leftover, a folder without entries, another user's file) is removed first, and only
    // when that fails is the write refused. Writers of one name, from any thread or process,
    // take turns at the temporary file; one that does not get its turn within the wait's limit
    // (core/espera_turno.hpp) fails with `turno_agotado`. Any failure removes the temporary
    // file where it can; a failed folder flush is not reported.
    struct FalloReemplazo {
        bool al_renombrar;  // else while writing or flushing the temporary file
        ErrorSistema error;
    };
    std::optional<FalloReemplazo> reemplazar_archivo(std::string_view temporal, std::string_view nombre,
                                                     std::span<const std::uint8_t> contenido) const;
    // Removes a file or a link; a folder, or a link that leads to one, is refused as access denied.
    std::optional<ErrorSistema> borrar_archivo(std::string_view nombre) const;
    // What the name holds, with links followed; "ninguna" also when it cannot be read.
    TipoEntrada tipo_de(std::string_view nombre) const;
    // The names of the regular files, in enumeration order; links and folders left out.
    // Names are the stored bytes. An error part-way ends the list with what was read.
    ResultadoSistema<std::vector<std::string>> archivos_regulares() const;

private:
    explicit Carpeta(std::intptr_t manejador) : manejador_(manejador) {}
    std::intptr_t manejador_;
};

}  // namespace kelvara::os
