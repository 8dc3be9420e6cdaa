// Writes the small front-end folder that the web-files tests compile in: the delivered layout
// (start page, hashed assets, forms, help pictures) plus the few files the serving fallbacks need.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;
using namespace std::string_view_literals;

namespace {

void write(const fs::path& root, std::string_view relative, std::string_view bytes) {
    // The names are UTF-8, and going through std::u8string makes the path read them as such; on
    // Windows a plain char string would be taken in the system's narrow encoding and spoil
    // "guía.html".
    const fs::path path = root / fs::path(std::u8string(relative.begin(), relative.end()));
    fs::create_directories(path.parent_path());
    // Binary mode keeps each newline a single byte on Windows too, so sizes match everywhere and
    // the picture headers stay intact.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "cannot write " << path << '\n';
        std::exit(1);
    }
}

std::string repeated(std::string_view line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong arguments; a failed write ends with 1.
    if (argc != 2) return 2;
    const fs::path root = argv[1];

    // The sv suffix takes the length from the literal, so embedded zero bytes count; built from a
    // plain char pointer, this view would end after 8 bytes and the next one after 4.
    constexpr std::string_view png = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0"sv;
    constexpr std::string_view woff2 = "wOF2\0\x01\0\0\0\0\x02\x10\0\x0b"sv;

    // The three asset names linked here must match files written below, so rename them together.
    write(root, "index.html",
          "<!DOCTYPE html>\n<html lang=\"es\"><head><meta charset=\"utf-8\"><title>Inicio</title>"
          "<script type=\"module\" src=\"./assets/index-a1B2c3D4.js\"></script>"
          "<link rel=\"stylesheet\" href=\"./assets/index-Q1w2E3r4.css\">"
          "<link rel=\"stylesheet\" href=\"./assets/dmsans-latin-ext-Xy12_-9a.css\">"
          "</head><body>Página de inicio</body></html>\n");
    // Opens with a comment, which alone would read as HTML.
    write(root, "icons.svg",
          "<!-- iconos -->\n<svg xmlns=\"http://www.w3.org/2000/svg\"><symbol id=\"a\"/></svg>\n");

    write(root, "assets/index-a1B2c3D4.js", "export const saludo = 'hola';\n");
    // 33 bytes taken 400 times give 13,200 bytes, far more than the other files here.
    write(root, "assets/vendor-react-dom-Zz_9-xY0.js", repeated("export function f(a){return a+1}\n", 400));
    write(root, "assets/index-Q1w2E3r4.css", "body{margin:0}\n");
    // The hash itself holds a hyphen: cutting at the last one would yield "9a" instead of
    // "Xy12_-9a".
    write(root, "assets/dmsans-latin-ext-Xy12_-9a.css", "@font-face{font-family:DM Sans}\n");
    write(root, "assets/cie10-AbCdEf12.json", "[{\"clave\":\"A00\",\"nombre\":\"Cólera\"}]\n");
    write(root, "assets/medicamentos-0o0O0o0O.json", "[]\n");
    write(root, "assets/gobierno-mexico-0a1b2c3d.png", png);
    write(root, "assets/dmsans-latin-ext-K9k9K9k9.woff2", woff2);
    write(root, "assets/vacio-00000000.txt", "");

    for (std::string_view form : {"katz"sv, "caidas"sv, "linea-vida-20-59-mujer"sv}) {
        write(root, "formatos/" + std::string(form) + ".pdf",
              "%PDF-1.4\n% " + std::string(form) + "\n%%EOF\n");
    }
    write(root, "ayuda/sinba/00-login.png", png);
    // The extra byte sets this picture apart from the previous one, so a mix-up between them
    // shows.
    write(root, "ayuda/sinba/01-kelvara.png", std::string(png) + "1");

    write(root, "ayuda/index.html", "<!DOCTYPE html><title>Ayuda</title>\n");
    write(root, "ayuda/guía.html", "<!DOCTYPE html><title>Guía</title>\n");
    return 0;
}
