/*
 * Checks how elegir_modo chooses between portable and ordinary start-up, using an in-memory fake
 * instead of the real file system. A test sets the fake's facts, calls elegir_modo once, then
 * compares the returned mode and folder with the calls the fake recorded. Side effects are
 * therefore checked along with the result.
 */
#include "core/modo.hpp"

#include <gtest/gtest.h>

#include <set>

namespace kelvara {
namespace {

// A system described by a few facts; records what the choice asked of it.
struct SistemaFalso final : ConsultasDeModo {
    std::optional<std::string> ejecutable = "/media/usb/kelvara";
    std::set<std::string> carpetas;
    bool extraible = false;
    bool creacion_posible = true;
    // Mutable because the query methods are const, yet the fake has to record their calls.
    mutable std::vector<std::string> creadas;
    mutable int consultas_de_medio = 0;

    std::optional<std::string> ruta_ejecutable() const override { return ejecutable; }
    std::optional<std::string> carpeta_padre(const std::string& ruta) const override {
        // "/media/usb/kelvara" gives "/media/usb". In "/kelvara" the only slash is at 0, so the
        // parent is "/" and not an empty string; "kelvara" has no parent.
        auto barra = ruta.rfind('/');
        if (barra == std::string::npos) return std::nullopt;
        return barra == 0 ? "/" : ruta.substr(0, barra);
    }
    std::string unir(const std::string& carpeta, std::string_view nombre) const override {
        // Adding the slash only when it is missing keeps the root case at "/KelvaraDatos" instead
        // of "//KelvaraDatos".
        return (carpeta.ends_with('/') ? carpeta : carpeta + "/") + std::string(nombre);
    }
    bool es_carpeta(const std::string& ruta) const override { return carpetas.count(ruta) > 0; }
    bool en_medio_extraible(const std::string&) const override {
        ++consultas_de_medio;
        return extraible;
    }
    bool crear_carpetas(const std::string& ruta) const override {
        // Recorded before the outcome is known, so a refused creation counts as an attempt too.
        creadas.push_back(ruta);
        return creacion_posible;
    }
};

TEST(ModoTest, CarpetaPresenteEsPortatilSinPreguntarPorElMedio) {
    SistemaFalso s;
    // extraible stays false, so only the existing folder can make this start portable.
    s.carpetas = {"/media/usb/KelvaraDatos"};
    ModoArranque m = elegir_modo(s);
    EXPECT_TRUE(m.portatil);
    EXPECT_EQ(m.carpeta_datos, "/media/usb/KelvaraDatos");
    EXPECT_EQ(s.consultas_de_medio, 0);
    EXPECT_TRUE(s.creadas.empty());
}

TEST(ModoTest, Decisiones) {
    struct Caso {
        const char* nombre;
        std::optional<std::string> ejecutable;
        bool extraible;
        bool creacion_posible;
        bool portatil;
        const char* carpeta;
        // Means creation was attempted: the refused row expects true here with portatil false.
        bool crea;
    };
    const Caso casos[] = {
        {"removable media, folder created", "/media/usb/kelvara", true, true, true, "/media/usb/KelvaraDatos", true},
        {"removable media, creation refused", "/media/usb/kelvara", true, false, false, "", true},
        {"fixed media without the folder", "/opt/kelvara/kelvara", false, true, false, "", false},
        {"executable in the root of removable media", "/kelvara", true, true, true, "/KelvaraDatos", true},
        {"executable path unknown", std::nullopt, true, true, false, "", false},
        {"executable path without a folder", "kelvara", true, true, false, "", false},
    };
    for (const Caso& caso : casos) {
        SistemaFalso s;
        s.ejecutable = caso.ejecutable;
        s.extraible = caso.extraible;
        s.creacion_posible = caso.creacion_posible;
        ModoArranque m = elegir_modo(s);
        EXPECT_EQ(m.portatil, caso.portatil) << caso.nombre;
        EXPECT_EQ(m.carpeta_datos, caso.carpeta) << caso.nombre;
        EXPECT_EQ(!s.creadas.empty(), caso.crea) << caso.nombre;
    }
}

}  // namespace
}  // namespace kelvara
