/*
 * Checks the text conversions: replacing ill-formed UTF-8 with U+FFFD, trimming Unicode whitespace
 * from both ends, and going between UTF-8 and UTF-16 with replacement or strictly. Inputs and
 * expected results come from byte escapes or from the small encoder below, which does not call the
 * functions under test, so a fault in them cannot hide in the expected text.
 */
#include "base/unicode.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace kelvara {
namespace {

// Expected results spell out how many of these appear, since the number of replacements is part of
// the rule and not only their presence.
const std::string R = "\xEF\xBF\xBD";  // U+FFFD

// Encodes one code point by its size, in one to four bytes. It checks nothing: a surrogate or a
// value above 0x10FFFF would give ill-formed bytes, so callers must pass valid ones.
std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For 0x20AC the top four bits give E2, the middle six 82 and the last six AC.
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

std::string repetir(const std::string& s, int veces) {
    std::string r;
    for (int i = 0; i < veces; ++i) r += s;
    return r;
}

struct CasoUtf8 {
    const char* descripcion;
    std::string entrada;
    std::string esperado;
};

TEST(Utf8ConReemplazoTest, UnaSustitucionPorCadaSubparteMaximal) {
    // One replacement stands for the longest run that could still begin a valid character. F0 9F
    // 98 is such a beginning, so its three bytes give one. After E0 only A0 to BF may follow, so
    // E0 80 gives two, and the surrogate ED A0 80 gives three. The text with a NUL is built with
    // its length because the constructor would otherwise stop at the NUL.
    const CasoUtf8 casos[] = {
        {"empty", "", ""},
        {"ASCII, NUL included", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"two, three and four bytes", "\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80",
         "\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"edges of the ranges", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        {"overlong two bytes", "\xC0\x80", R + R},
        {"overlong three bytes", "\xE0\x80", R + R},
        {"overlong four bytes", "\xF0\x80\x80", R + R + R},
        {"truncated four bytes", "\xF0\x9F\x98", R},
        {"truncated then ASCII", "\xF0\x9F\x98" "a", R + "a"},
        {"surrogate", "\xED\xA0\x80", R + R + R},
        {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"lone continuation bytes", "\x80\xBF", R + R},
        {"bytes never used", "\xC1\xF5\xFF", R + R + R},
        {"lead byte cut by another lead", "\xC3\xC3\xB1", R + "\xC3\xB1"},
        // The examples of the Unicode Standard's chapter 3.
        {"Table 3-8", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         "a" + R + R + R + "b" + R + "c" + R + R + "d"},
        {"non-shortest forms", "\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41", repetir(R, 8) + "A"},
        {"surrogates", "\xED\xA0\x80\xED\xBF\xBF\xED\xAF\x41", repetir(R, 8) + "A"},
        {"other ill-formed", "\xF4\x91\x92\x93\xFF\x41\x80\xBF\x42", repetir(R, 5) + "A" + R + R + "B"},
        {"truncated sequences", "\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41", repetir(R, 4) + "A"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(utf8_con_reemplazo(caso.entrada), caso.esperado) << caso.descripcion;
    }
}

TEST(RecortarEspaciosTest, QuitaCadaEspacioUnicodeDeAmbosExtremos) {
    // The 25 code points with the Unicode White_Space property. They take one, two or three bytes
    // in UTF-8, so trimming by single bytes would not do.
    const char32_t espacios[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,
                                 0xA0,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004,
                                 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028,
                                 0x2029, 0x202F, 0x205F, 0x3000};
    // Literal + temporary string trips GCC 12's -Wrestrict at -O3 (a libstdc++ false positive): append.
    for (char32_t c : espacios) {
        // Two at the start show that trimming repeats, and the one between the letters must
        // survive.
        const std::string texto = utf8(c) + utf8(c) + "a" + utf8(c) + "b" + utf8(c);
        EXPECT_EQ(recortar_espacios(texto), std::string("a").append(utf8(c)).append("b")) << std::hex << static_cast<unsigned>(c);
    }
}

TEST(RecortarEspaciosTest, LosDemasCaracteresQuedan) {
    // U+200B, U+FEFF and U+180E look blank but lack the White_Space property. They also stop the
    // trimming, so a space behind one of them stays.
    const struct {
        std::string entrada;
        std::string esperado;
    } casos[] = {
        {"", ""},
        {" \t\r\n", ""},
        {utf8(0x3000) + " " + utf8(0x85), ""},
        {utf8(0x200B) + "a" + utf8(0x200B), utf8(0x200B) + "a" + utf8(0x200B)},  // zero width space
        {utf8(0xFEFF) + "a", utf8(0xFEFF) + "a"},
        {utf8(0x180E) + "a", utf8(0x180E) + "a"},
        {std::string(" ").append(utf8(0x200B)).append(" a"), utf8(0x200B) + " a"},
        {std::string("a").append(utf8(0x2030)), std::string("a").append(utf8(0x2030))},  // shares its first two bytes with U+2028
        {"ñ ", "ñ"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(recortar_espacios(caso.entrada), caso.esperado) << caso.entrada;
    }
}

TEST(Utf16Test, IdaYVuelta) {
    const std::pair<std::string, std::u16string> casos[] = {
        {"", u""},
        {"kelvara-1.json", u"kelvara-1.json"},
        {"a\xc3\xb1o", u"a\u00f1o"},
        {"\xe2\x82\xac", u"\u20ac"},
        {"\xf0\x9f\x98\x80", u"\U0001F600"},
    };
    // These names hide the utf8() helper inside the loop. The last row needs a surrogate pair, two
    // UTF-16 units for four UTF-8 bytes.
    for (const auto& [utf8, utf16] : casos) {
        EXPECT_TRUE(utf16_de_utf8(utf8) == utf16) << utf8;
        EXPECT_EQ(utf8_de_utf16(utf16), utf8);
        EXPECT_EQ(utf8_estricto_de_utf16(utf16), utf8);
    }
}

TEST(Utf16Test, SustitutosSueltosYBytesMalFormados) {
    // D800 and DBFF are high halves with no low half after them, and DC00 is a low half on its
    // own. In the wrong order, DC00 D800, they do not form a pair and count as two.
    const std::pair<std::u16string, std::string> sueltos[] = {
        {std::u16string(u"a") + char16_t(0xD800) + u"b", "a\xef\xbf\xbd" "b"},
        {std::u16string(1, char16_t(0xDC00)), "\xef\xbf\xbd"},
        {std::u16string{char16_t(0xDC00), char16_t(0xD800)}, "\xef\xbf\xbd\xef\xbf\xbd"},
        {std::u16string(1, char16_t(0xDBFF)), "\xef\xbf\xbd"},
    };
    for (const auto& [utf16, utf8] : sueltos) {
        EXPECT_EQ(utf8_de_utf16(utf16), utf8) << "one U+FFFD per unpaired surrogate";
        // The strict conversion gives no value instead of an altered text, so two different inputs
        // cannot end up as the same replaced string.
        EXPECT_EQ(utf8_estricto_de_utf16(utf16), std::nullopt);
    }
    // The literal is split because "b" is a hex digit and would be read as part of the escape.
    EXPECT_TRUE(utf16_de_utf8("a\xff" "b") == u"a\ufffd" "b");
    EXPECT_TRUE(utf16_de_utf8("\xed\xa0\x80") == u"\ufffd\ufffd\ufffd") << "UTF-8 cannot carry a surrogate";
}

}  // namespace
}  // namespace kelvara
