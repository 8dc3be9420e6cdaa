#include "os/icono.hpp"

#include <windows.h>

#include <memory>

#include "os/win32/icono_modulo.hpp"

namespace kelvara::os {
namespace {

// The icon and its two bitmaps, released together when the last reader is done.
struct IconoCargado {
    HICON icono = nullptr;
    ICONINFO datos{};
    ~IconoCargado() {
        if (datos.hbmColor) ::DeleteObject(datos.hbmColor);
        if (datos.hbmMask) ::DeleteObject(datos.hbmMask);
        ::DestroyIcon(icono);
    }
};

// All lines of the bitmap as 32-bit blue-green-red-alpha, top row first, with the count of
// lines the system reports copied.
std::optional<MapaIcono> leer_mapa(HBITMAP mapa_bits, std::uint32_t ancho, std::uint32_t alto) {
    MapaIcono mapa{ancho, alto, std::vector<std::uint8_t>(std::size_t{ancho} * alto * 4), 0};
    const HDC contexto = ::CreateCompatibleDC(nullptr);
    if (!contexto) return std::nullopt;
    BITMAPINFO formato{};
    formato.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    formato.bmiHeader.biWidth = LONG(ancho);
    formato.bmiHeader.biHeight = -LONG(alto);
    formato.bmiHeader.biPlanes = 1;
    formato.bmiHeader.biBitCount = 32;
    formato.bmiHeader.biCompression = BI_RGB;
    const int lineas = ::GetDIBits(contexto, mapa_bits, 0, alto, mapa.pixeles.data(), &formato, DIB_RGB_COLORS);
    ::DeleteDC(contexto);
    mapa.lineas_leidas = lineas > 0 ? std::uint32_t(lineas) : 0;
    return mapa;
}

}  // namespace

MetricasIcono metricas_icono() { return {::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)}; }

std::optional<IconoPrograma> cargar_icono_programa(std::uint32_t ancho, std::uint32_t alto) {
    return win32::cargar_icono_de_modulo(::GetModuleHandleW(nullptr), ancho, alto);
}

namespace win32 {

std::optional<IconoPrograma> cargar_icono_de_modulo(void* modulo, std::uint32_t ancho, std::uint32_t alto) {
    if (modulo == nullptr) return std::nullopt;
    const HANDLE imagen = ::LoadImageW(static_cast<HMODULE>(modulo), MAKEINTRESOURCEW(id_grupo_icono), IMAGE_ICON,
                                       int(ancho), int(alto), LR_DEFAULTCOLOR);
    if (imagen == nullptr) return std::nullopt;
    auto cargado = std::make_shared<IconoCargado>();
    cargado->icono = static_cast<HICON>(imagen);
    if (!::GetIconInfo(cargado->icono, &cargado->datos)) {
        cargado->datos = ICONINFO{};
        return std::nullopt;
    }
    IconoPrograma icono;
    // A monochrome icon has no colour bitmap, and is not used.
    if (cargado->datos.hbmColor) icono.color = leer_mapa(cargado->datos.hbmColor, ancho, alto);
    icono.mascara = [cargado, ancho, alto]() -> std::optional<MapaIcono> {
        if (!cargado->datos.hbmMask) return std::nullopt;
        return leer_mapa(cargado->datos.hbmMask, ancho, alto);
    };
    return icono;
}

}  // namespace win32
}  // namespace kelvara::os
