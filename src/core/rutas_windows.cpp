/*
 * Parses Windows paths as text, without asking the system anything. The UTF-8 functions all start
 * from leer_prefijo, which measures the drive, share, device or verbatim prefix; cortar then
 * splits the remainder into parent and last part for carpeta_padre and partes_de_destino. Joining
 * is independent of that parsing. So is forma_larga, which works on UTF-16 and rebuilds long paths
 * part by part.
 */
#include "core/rutas_windows.hpp"

#include <cstddef>
#include <vector>

#include "core/mensajes.hpp"

namespace kelvara::windows {
namespace {

bool es_separador(char c) { return c == '\\' || c == '/'; }

bool letra_ascii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool es_unidad(std::string_view texto) {
    return texto.size() >= 2 && letra_ascii(texto[0]) && texto[1] == ':';
}

// Where the component that starts at `desde` ends.
std::size_t fin_componente(std::string_view ruta, std::size_t desde, bool solo_barra_invertida) {
    for (std::size_t i = desde; i < ruta.size(); ++i) {
        if (ruta[i] == '\\' || (!solo_barra_invertida && ruta[i] == '/')) return i;
    }
    return ruta.size();
}

// The length counts bytes from the start of the path and leaves out the root separator: 2 for
// "E:\x".
struct Prefijo {
    std::size_t largo;
    bool de_unidad;  // a drive prefix is rooted only by the separator after it
};

// Verbatim ("\\?\") paths reach the file system unparsed, so inside them only "\" separates.
std::size_t fin_literal(std::string_view ruta) {
    // Skips "\\?\"; the caller has already seen a separator after the "?", so the path has at
    // least these 4 bytes.
    constexpr std::size_t inicio = 4;
    std::string_view resto = ruta.substr(inicio);
    // The drive must be a whole component: "\\?\E:\x" ends its prefix at 6, while "\\?\E:x" falls
    // through and takes "E:x" as one opaque name.
    if (es_unidad(resto) && (resto.size() == 2 || resto[2] == '\\')) return inicio + 2;
    if (resto.starts_with("UNC\\")) {
        // Server and share both belong to the prefix: "\\?\UNC\srv\sh\x" ends at 14, just before
        // "\x". With no share the prefix runs to the end of the path.
        std::size_t fin = fin_componente(ruta, inicio + 4, true);
        if (fin < ruta.size()) fin = fin_componente(ruta, fin + 1, true);
        return fin;
    }
    return fin_componente(ruta, inicio, true);
}

// The drive form is tested first because it needs just two bytes; the other forms need two leading
// separators and at least one byte more.
std::optional<Prefijo> leer_prefijo(std::string_view ruta) {
    if (es_unidad(ruta)) return Prefijo{2, true};
    if (ruta.size() < 3 || !es_separador(ruta[0]) || !es_separador(ruta[1])) return std::nullopt;

    const std::size_t fin_primero = fin_componente(ruta, 2, false);
    const std::string_view primero = ruta.substr(2, fin_primero - 2);
    const bool hay_segundo = fin_primero < ruta.size();
    if (primero == "?" && hay_segundo) return Prefijo{fin_literal(ruta), false};
    if (primero == "." && hay_segundo) {
        const std::size_t fin = fin_componente(ruta, fin_primero + 1, false);
        // An empty second component, as in "\\.\\x", makes no device prefix.
        if (fin == fin_primero + 1) return std::nullopt;
        return Prefijo{fin, false};
    }
    // "\\srv" without a share, or three separators in a row, is not a network prefix.
    if (primero.empty() || !hay_segundo) return std::nullopt;
    const std::size_t fin = fin_componente(ruta, fin_primero + 1, false);
    if (fin == fin_primero + 1) return std::nullopt;
    return Prefijo{fin, false};
}

}  // namespace

bool es_ruta_absoluta(std::string_view ruta) {
    const std::optional<Prefijo> prefijo = leer_prefijo(ruta);
    if (!prefijo) return false;
    // Shares, devices and verbatim prefixes count as rooted by themselves, while "E:" and "E:x"
    // depend on the drive's current folder.
    if (!prefijo->de_unidad) return true;
    return ruta.size() > 2 && es_separador(ruta[2]);
}

std::optional<std::string_view> prefijo_de_unidad(std::string_view ruta) {
    const std::optional<Prefijo> prefijo = leer_prefijo(ruta);
    if (!prefijo) return std::nullopt;
    return ruta.substr(0, prefijo->largo);
}

// The separator is added even to share prefixes: "\\srv\sh\x" gives "\\srv\sh\".
std::optional<std::string> raiz_de_unidad(std::string_view ruta) {
    const std::optional<std::string_view> prefijo = prefijo_de_unidad(ruta);
    if (!prefijo) return std::nullopt;
    return std::string(*prefijo) + "\\";
}

std::string unir_ruta(std::string_view carpeta, std::string_view nombre) {
    std::string ruta(carpeta);
    // An empty folder also receives a separator, so the result is then "\nombre", not a relative
    // name.
    if (ruta.empty() || !es_separador(ruta.back())) ruta.push_back('\\');
    return ruta.append(nombre);
}

namespace {

// Where the last part begins and where its parent ends, or nothing when there is no parent.
struct Corte {
    // An owned copy, whereas the name is kept as an offset into the original text so callers can
    // take it with its trailing separators.
    std::string carpeta;
    std::size_t inicio_nombre;
};

// For "E:\datos\a.json" the prefix is 2 long and the last separator sits at 6 in the rest, giving
// the parent "E:\datos" and a name that starts at 9.
std::optional<Corte> cortar(std::string_view ruta) {
    const std::optional<Prefijo> prefijo = leer_prefijo(ruta);
    const std::size_t largo_prefijo = prefijo ? prefijo->largo : 0;
    // After "\\?\" a "/" is an ordinary character of a name, so it must not split one.
    const bool literal = ruta.starts_with("\\\\?\\");
    auto separa = [&](char c) { return literal ? c == '\\' : es_separador(c); };

    // Setting the prefix aside keeps the search from cutting between server and share; "\\srv\sh"
    // alone therefore has no parent.
    std::string_view resto = ruta.substr(largo_prefijo);
    std::string_view sin_barras = resto;
    while (!sin_barras.empty() && separa(sin_barras.back())) sin_barras.remove_suffix(1);
    if (sin_barras.empty()) return std::nullopt;  // only a prefix, a root, or nothing

    std::size_t barra = std::string_view::npos;
    // The index is tested before it is decremented, so the unsigned counter reaches 0 and stops
    // without wrapping.
    for (std::size_t i = sin_barras.size(); i-- > 0;) {
        if (separa(sin_barras[i])) {
            barra = i;
            break;
        }
    }
    if (barra == std::string_view::npos) {
        if (largo_prefijo == 0) return std::nullopt;  // a bare name
        // "E:nombre" lies in the drive's current folder, "E:".
        return Corte{std::string(ruta.substr(0, largo_prefijo)), largo_prefijo};
    }
    std::string_view carpeta = sin_barras.substr(0, barra);
    while (!carpeta.empty() && separa(carpeta.back())) carpeta.remove_suffix(1);
    // A parent that is the root keeps its separator, as written.
    const std::size_t fin = carpeta.empty() ? 1 : carpeta.size();
    // For "E:\x" the trimmed parent is empty, so one separator is kept and the result is "E:\"
    // with the name at 3.
    return Corte{std::string(ruta.substr(0, largo_prefijo + fin)), largo_prefijo + barra + 1};
}

}  // namespace

std::optional<std::string> carpeta_padre(std::string_view ruta) {
    std::optional<Corte> corte = cortar(ruta);
    if (!corte) return std::nullopt;
    return std::move(corte->carpeta);
}

Resultado<PartesDestino> partes_de_destino(std::string_view destino) {
    std::optional<Corte> corte = cortar(destino);
    if (!corte) return error(std::string(mensajes::ruta_no_valida));
    // Trailing separators stay on the name so the rename keeps the target's own meaning.
    const std::string_view nombre = destino.substr(corte->inicio_nombre);
    std::string_view ultima = nombre;
    while (!ultima.empty() && es_separador(ultima.back())) ultima.remove_suffix(1);
    // The temporary name is built from the part without separators; ".." is replaced as it names a
    // folder, not a file.
    const std::string_view base = ultima == ".." ? std::string_view("kelvara") : ultima;
    return PartesDestino{std::move(corte->carpeta), std::string(nombre),
                         std::string(".").append(base).append(".parcial")};
}

std::u16string forma_larga(std::u16string_view ruta) {
    // Besides leaving short paths alone, this guarantees that the reads of the first three units
    // below stay in range.
    if (ruta.size() < largo_forma_larga) return std::u16string(ruta);
    auto separador = [](char16_t c) { return c == u'\\' || c == u'/'; };
    auto letra = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };

    std::u16string inicio;
    std::size_t desde = 0;
    std::size_t partes_fijas = 0;  // server and share of a network path, never taken back by ".."
    if (ruta.size() >= 3 && letra(ruta[0]) && ruta[1] == u':' && separador(ruta[2])) {
        inicio = u"\\\\?\\";
        inicio.append(ruta.substr(0, 2));
        // Starts after the root separator, because the rebuilding step puts a "\" before each
        // part.
        desde = 3;
    } else if (separador(ruta[0]) && separador(ruta[1]) && ruta[2] != u'?' && ruta[2] != u'.' && !separador(ruta[2])) {
        inicio = u"\\\\?\\UNC";
        desde = 2;
        partes_fijas = 2;
    } else {
        return std::u16string(ruta);
    }

    std::vector<std::u16string_view> partes;
    // The bound includes the size itself so that a final separator yields one empty part, which is
    // dropped; the next step then passes the end.
    for (std::size_t i = desde; i <= ruta.size();) {
        std::size_t fin = i;
        while (fin < ruta.size() && !separador(ruta[fin])) ++fin;
        const std::u16string_view parte = ruta.substr(i, fin - i);
        if (parte == u"..") {
            // A ".." at the root is discarded: "C:\..\a" becomes "\\?\C:\a", and "\\srv\sh\..\a"
            // keeps both srv and sh.
            if (partes.size() > partes_fijas) partes.pop_back();
        } else if (!parte.empty() && parte != u".") {
            partes.push_back(parte);
        }
        i = fin + 1;
    }
    // Without both server and share there is no network root to build on, so the text is returned
    // untouched.
    if (partes_fijas > 0 && partes.size() < partes_fijas) return std::u16string(ruta);
    std::u16string larga = inicio;
    for (std::u16string_view parte : partes) larga.append(u"\\").append(parte);
    // Happens only for a drive whose parts all cancelled out: "C:\a\.." must end as "\\?\C:\",
    // root separator included.
    if (partes.empty()) larga.push_back(u'\\');
    return larga;
}

}  // namespace kelvara::windows
