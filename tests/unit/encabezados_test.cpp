/*
 * Covers percent decoding and the reading of one value from request headers, which builds on it.
 * The reader takes the first header with the name, refuses raw bytes that are not visible text,
 * decodes the rest and repairs invalid UTF-8. A failure names the header that was asked for.
 */
#include "archivos/encabezados.hpp"
#include "base/porcentajes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kelvara {
namespace {

TEST(DecodificarPorcentajesTest, UnaPasadaDeIzquierdaADerecha) {
    // Output is not scanned again: "%252F" gives "%2F", not a slash. In "%%41" the first sign has
    // no two hex digits after it and stays, then "%41" becomes "A".
    const struct {
        std::string entrada;
        // A std::string keeps the NUL that "%00" produces, where a C string would end at it.
        std::string esperado;
    } casos[] = {
        {"", ""},
        {"C%3A%5CRespaldos", "C:\\Respaldos"},
        {"%C3%B1", "\xC3\xB1"},
        {"%c3%b1", "\xC3\xB1"},
        {"%Ab%aB", "\xAB\xAB"},
        {"%%41", "%A"},
        {"100%", "100%"},
        {"%4", "%4"},
        {"%zz", "%zz"},
        {"%4z", "%4z"},
        {"%z4", "%z4"},
        {"%%", "%%"},
        {"%252F", "%2F"},
        {"a+b", "a+b"},
        {"%00", std::string(1, '\0')},
        {"%FF", "\xFF"},
        {"a %20\tb", "a  \tb"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(decodificar_porcentajes(caso.entrada), caso.esperado) << caso.entrada;
    }
}

TEST(LeerDatoEncabezadoTest, ValoresAceptados) {
    // Names match in any case, and spaces and tabs in the value are kept. A decoded "%FF" is not
    // UTF-8, so it becomes U+FFFD (EF BF BD), while the plain decoder leaves the byte alone.
    const struct {
        framework::Headers encabezados;
        std::string esperado;
    } casos[] = {
        {{{"carpeta", "C%3A%5CRespaldos"}}, "C:\\Respaldos"},
        {{{"Carpeta", "x"}}, "x"},
        {{{"CARPETA", "x"}}, "x"},
        {{{"nombre", "a"}, {"carpeta", "primero"}, {"carpeta", "segundo"}}, "primero"},
        {{{"carpeta", ""}}, ""},
        {{{"carpeta", "  a\tb  "}}, "  a\tb  "},
        {{{"carpeta", "~ !"}}, "~ !"},
        {{{"carpeta", "%C3%B1"}}, "\xC3\xB1"},
        {{{"carpeta", "%FF"}}, "\xEF\xBF\xBD"},
        {{{"carpeta", "%C3"}}, "\xEF\xBF\xBD"},
        {{{"carpeta", "%00"}}, std::string(1, '\0')},
        {{{"carpeta", "a+b"}}, "a+b"},
    };
    for (const auto& caso : casos) {
        const auto dato = leer_dato_encabezado(caso.encabezados, "carpeta");
        ASSERT_TRUE(dato) << caso.esperado;
        EXPECT_EQ(*dato, caso.esperado);
    }
}

TEST(LeerDatoEncabezadoTest, FaltanteOConBytesNoVisiblesNombraElEncabezado) {
    // Raw "\xC3\xB1" is refused although "%C3%B1" is accepted, because the byte check looks at the
    // header before decoding.
    const framework::Headers casos[] = {
        {},
        {{"nombre", "x"}},
        {{"carpet", "x"}},
        {{"carpeta ", "x"}},
        {{"carpeta", "\xC3\xB1"}},
        {{"carpeta", "a\x80"}},
        {{"carpeta", "a\x7F"}},
        {{"carpeta", "a\x1F"}},
        {{"carpeta", std::string("a\0b", 3)}},
        {{"carpeta", "a\r\n"}},
        // Only the first header of the name counts.
        {{"carpeta", "\xFF"}, {"carpeta", "bueno"}},
    };
    for (const auto& encabezados : casos) {
        const auto dato = leer_dato_encabezado(encabezados, "carpeta");
        ASSERT_FALSE(dato);
        EXPECT_EQ(dato.mensaje(), "Falta el dato «carpeta».");
    }
    const auto titulo = leer_dato_encabezado({}, "titulo");
    ASSERT_FALSE(titulo);
    EXPECT_EQ(titulo.mensaje(), "Falta el dato «titulo».");
}

}  // namespace
}  // namespace kelvara
