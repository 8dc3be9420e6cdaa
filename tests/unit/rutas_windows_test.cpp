#include "core/rutas_windows.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace kelvara::windows {
namespace {

struct CasoRuta {
    std::string_view ruta;
    bool absoluta;
    std::optional<std::string_view> prefijo;
};

TEST(RutasWindowsTest, FormasDePrefijoYRaiz) {
    const CasoRuta casos[] = {
        {"C:\\", true, "C:"},
        {"C:/", true, "C:"},
        {"c:\\Respaldos\\", true, "c:"},
        {"E:/Respaldos/2024", true, "E:"},
        {"C:", false, "C:"},
        {"C:Respaldos", false, "C:"},
        {"", false, std::nullopt},
        {"Respaldos", false, std::nullopt},
        {"Respaldos\\C:\\", false, std::nullopt},
        {"\\Respaldos", false, std::nullopt},
        {"/Respaldos", false, std::nullopt},
        {" C:\\Respaldos", false, std::nullopt},
        {"1:\\", false, std::nullopt},
        {"\xC3\xB1:\\", false, std::nullopt},
        {"\\\\servidor\\recurso", true, "\\\\servidor\\recurso"},
        {"\\\\servidor\\recurso\\Respaldos", true, "\\\\servidor\\recurso"},
        {"//servidor/recurso/Respaldos", true, "//servidor/recurso"},
        {"\\\\servidor/recurso\\x", true, "\\\\servidor/recurso"},
        {"\\\\servidor", false, std::nullopt},
        {"\\\\servidor\\", false, std::nullopt},
        {"\\\\servidor\\\\recurso", false, std::nullopt},
        {"\\\\\\recurso", false, std::nullopt},
        {"\\\\", false, std::nullopt},
        {"\\\\.\\COM1", true, "\\\\.\\COM1"},
        {"\\\\.\\C:\\Respaldos", true, "\\\\.\\C:"},
        {"//./C:/Respaldos", true, "//./C:"},
        {"\\\\.\\", false, std::nullopt},
        {"\\\\.", false, std::nullopt},
        {"\\\\?\\C:\\Respaldos", true, "\\\\?\\C:"},
        {"\\\\?\\C:", true, "\\\\?\\C:"},
        {"\\\\?\\UNC\\servidor\\recurso\\Respaldos", true, "\\\\?\\UNC\\servidor\\recurso"},
        {"\\\\?\\Volume{1234}\\Respaldos", true, "\\\\?\\Volume{1234}"},
        // Inside a verbatim path "/" is an ordinary character.
        {"\\\\?\\C:/Respaldos", true, "\\\\?\\C:/Respaldos"},
        {"\\\\?", false, std::nullopt},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(es_ruta_absoluta(caso.ruta), caso.absoluta) << caso.ruta;
        EXPECT_EQ(prefijo_de_unidad(caso.ruta), caso.prefijo) << caso.ruta;
    }
}

}  // namespace
}  // namespace kelvara::windows
