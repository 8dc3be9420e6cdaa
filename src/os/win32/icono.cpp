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
std::optional<MapaIcono> leer_mapa(HBITMAP mapa_bits, std::uint32_t lado) {
    MapaIcono mapa{lado, lado, std::vector<std::uint8_t>(std::size_t{lado} * lado * 4), 0};
    const HDC contexto = ::CreateCompatibleDC(nullptr);
    if (!contexto) return std::nullopt;
    BITMAPINFO formato{};
    formato.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    formato.bmiHeader.biWidth = LONG(lado);
    formato.bmiHeader.biHeight = -LONG(lado);
    formato.bmiHeader.biPlanes = 1;
    formato.bmiHeader.biBitCount = 32;
    formato.bmiHeader.biCompression = BI_RGB;
    const int lineas = ::GetDIBits(contexto, mapa_bits, 0, lado, mapa.pixeles.data(), &formato, DIB_RGB_COLORS);
    ::DeleteDC(contexto);
    mapa.lineas_leidas = lineas > 0 ? std::uint32_t(lineas) : 0;
    return mapa;
}

}  // namespace

// Icons are square: the width metric stands for both sides.
int metrica_icono() { return ::GetSystemMetrics(SM_CXICON); }

std::optional<IconoPrograma> cargar_icono_programa(std::uint32_t lado) {
    return win32::cargar_icono_de_modulo(::GetModuleHandleW(nullptr), lado);
}

namespace win32 {

std::optional<IconoPrograma> cargar_icono_de_modulo(void* modulo, std::uint32_t lado) {
    if (modulo == nullptr) return std::nullopt;
    const HANDLE imagen = ::LoadImageW(static_cast<HMODULE>(modulo), MAKEINTRESOURCEW(id_grupo_icono), IMAGE_ICON,
                                       int(lado), int(lado), LR_DEFAULTCOLOR);
    if (imagen == nullptr) return std::nullopt;
    auto cargado = std::make_shared<IconoCargado>();
    cargado->icono = static_cast<HICON>(imagen);
    if (!::GetIconInfo(cargado->icono, &cargado->datos)) {
        cargado->datos = ICONINFO{};
        return std::nullopt;
    }
    IconoPrograma icono;
    // A monochrome icon has no colour bitmap, and is not used.
    if (cargado->datos.hbmColor) icono.color = leer_mapa(cargado->datos.hbmColor, lado);
    icono.mascara = [cargado, lado]() -> std::optional<MapaIcono> {
        if (!cargado->datos.hbmMask) return std::nullopt;
        return leer_mapa(cargado->datos.hbmMask, lado);
    };
    return icono;
}

}  // namespace win32
}  // namespace kelvara::os
