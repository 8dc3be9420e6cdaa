/*
 * Tries the version parser, the web address check and the building of the application context
 * against fixed values. The context test parses version_programa itself and compares the parts
 * with those in package_info, so the two readings must agree. The last test gives armar_contexto
 * one bad input at a time and expects a failed result in place of a context.
 */
#include "host/contexto.hpp"

#include <gtest/gtest.h>

#include "framework/context.hpp"
#include "host/version.hpp"

namespace kelvara {
namespace {

TEST(VersionSemanticaTest, VersionDelPrograma) {
    // The result must hold a value before it is dereferenced, hence the ASSERT ahead of the field
    // checks.
    auto v = framework::parse_semver("1.0.8");
    ASSERT_TRUE(v) << v.mensaje();
    EXPECT_EQ(v->major, 1u);
    EXPECT_EQ(v->minor, 0u);
    EXPECT_EQ(v->patch, 8u);
    EXPECT_EQ(v->pre, "");
    EXPECT_EQ(v->build, "");
}

TEST(VersionSemanticaTest, PartesOpcionales) {
    auto v = framework::parse_semver("2.10.0-rc.1+build.5");
    ASSERT_TRUE(v) << v.mensaje();
    EXPECT_EQ(v->minor, 10u);
    EXPECT_EQ(v->pre, "rc.1");
    EXPECT_EQ(v->build, "build.5");
}

TEST(VersionSemanticaTest, TextosNoValidos) {
    // The texts break the form in different ways: too few or too many parts, a leading zero, an
    // empty part, a letter, nothing after the minus or plus sign, outer spaces, and a number
    // beyond 64 bits.
    for (const char* texto : {"", "1", "1.0", "1.0.8.1", "01.0.8", "1..8", "1.0.x", "1.0.8-", "1.0.8+",
                              "1.0.8-rc..1", "1.0.8-01", " 1.0.8", "1.0.8 ", "-1.0.8", "1.0.99999999999999999999"}) {
        EXPECT_FALSE(framework::parse_semver(texto)) << '"' << texto << '"';
    }
}

TEST(DireccionWebTest, SoloDireccionesWebConServidor) {
    EXPECT_TRUE(framework::is_web_address("http://localhost:1420"));
    EXPECT_TRUE(framework::is_web_address("https://127.0.0.1:8080/app/"));
    for (const char* texto : {"", "localhost:1420", "ftp://localhost", "http://", "http://:80", "not a url",
                              "http://local host"}) {
        EXPECT_FALSE(framework::is_web_address(texto)) << texto;
    }
}

TEST(ContextoTest, ValoresFijosDelPrograma) {
    const framework::AssetTable& tabla = framework::embedded_assets();
    framework::Context c = crear_contexto(tabla);
    EXPECT_EQ(c.config.product_name, "Kelvara");
    EXPECT_EQ(c.config.version, version_programa);
    EXPECT_EQ(c.config.identifier, "mx.wendrosoft.kelvara");
    EXPECT_EQ(c.config.identifier.size(), 21u);
    EXPECT_EQ(c.config.frontend_dist, "../dist");
    // Compares addresses: the context points at the caller's table, which must therefore outlive
    // it.
    EXPECT_EQ(c.assets, &tabla);
    EXPECT_EQ(c.package_info.name, "Kelvara");
    auto version = framework::parse_semver(version_programa);
    ASSERT_TRUE(version) << "the version in project() must be major.minor.patch";
    EXPECT_EQ(c.package_info.version.major, version->major);
    EXPECT_EQ(c.package_info.version.minor, version->minor);
    EXPECT_EQ(c.package_info.version.patch, version->patch);
    EXPECT_EQ(c.package_info.authors, "Wendrosoft");
    EXPECT_EQ(c.package_info.description, "Kelvara - expediente clínico electrónico");
    EXPECT_EQ(c.package_info.crate_name, "kelvara");
    EXPECT_FALSE(c.app_icon);
    // The program's own icon, read at the size the system asks for.
    ASSERT_TRUE(c.default_window_icon);
    EXPECT_EQ(c.default_window_icon->width, 48u);
    EXPECT_EQ(c.default_window_icon->rgba.size(), 48u * 48u * 4u);
}

TEST(ContextoTest, ValoresNoValidosFallan) {
    const framework::AssetTable& tabla = framework::embedded_assets();
    framework::Config mala_direccion = configuracion_aplicacion();
    // Only the address is wrong here, for lack of a scheme; the call after it pairs a good
    // configuration with a two-part version.
    mala_direccion.dev_url = "localhost";
    EXPECT_FALSE(armar_contexto(tabla, mala_direccion, "1.0.8"));
    EXPECT_FALSE(armar_contexto(tabla, configuracion_aplicacion(), "1.0"));
}

}  // namespace
}  // namespace kelvara
