/*
 * Checks the file name ending, the user name and the age limit used when a PDF is handed over. The
 * environment values and both times are passed as arguments, so the cases need neither a changed
 * environment nor any waiting.
 */
#include "core/entrega_pdf.hpp"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

TEST(EntregaPdfTest, Extension) {
    struct Caso {
        const char* nombre;
        const char* resultado;
    };
    // The ending counts in any case but needs its dot, so "ñpdf" still gets one. Only the very end
    // matters, as "receta.pdf.txt" shows.
    const Caso casos[] = {
        {"receta", "receta.pdf"},
        {"receta.pdf", "receta.pdf"},
        {"receta.PDF", "receta.PDF"},
        {"receta.Pdf", "receta.Pdf"},
        {"receta.pdf.txt", "receta.pdf.txt.pdf"},
        {".pdf", ".pdf"},
        {"pdf", "pdf.pdf"},
        {"año.PdF", "año.PdF"},
        {"ñpdf", "ñpdf.pdf"},
    };
    for (const Caso& caso : casos) EXPECT_EQ(con_extension_pdf(caso.nombre), caso.resultado) << caso.nombre;
    const std::string doscientos(200, 'a');
    // 200 + 4: long names are not shortened.
    EXPECT_EQ(con_extension_pdf(doscientos).size(), 204u);
}

TEST(EntregaPdfTest, UsuarioDelEntorno) {
    using O = std::optional<std::string>;
    struct Caso {
        O user, username;
        const char* usuario;
    };
    // The first usable value wins, then the fixed word. An empty string is a value and is kept;
    // only an unset or non-UTF-8 one is passed over.
    const Caso casos[] = {
        {"ana", "ANA-PC", "ana"},
        {std::nullopt, "ANA-PC", "ANA-PC"},
        {std::nullopt, std::nullopt, "usuario"},
        {"", "ANA-PC", ""},
        {"jos\xE9", "ANA-PC", "ANA-PC"},  // Latin-1 bytes are not UTF-8
        {"jos\xE9", "\xFF", "usuario"},
        {"josé", std::nullopt, "josé"},
    };
    for (const Caso& caso : casos) EXPECT_EQ(usuario_de_entorno(caso.user, caso.username), caso.usuario);
}

TEST(EntregaPdfTest, Vencimiento) {
    using namespace std::chrono;
    const system_clock::time_point ahora = system_clock::now();
    // The limit is twelve hours, or 43,200 seconds, and is itself still in time. An age of
    // 43,200.999 seconds is cut to 43,200, so 43,201 is the first whole second that expires.
    EXPECT_FALSE(entrega_vencida(ahora - seconds(43'200), ahora));
    EXPECT_FALSE(entrega_vencida(ahora - seconds(43'200) - milliseconds(999), ahora)) << "fractions are dropped";
    EXPECT_TRUE(entrega_vencida(ahora - seconds(43'201), ahora));
    EXPECT_FALSE(entrega_vencida(ahora + hours(48), ahora)) << "a time in the future stays";
    EXPECT_FALSE(entrega_vencida(ahora, ahora));
}

}  // namespace
}  // namespace kelvara
