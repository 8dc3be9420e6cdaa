// Writes a synthetic front-end of the delivered size (about 18 MB, 131 files) for the web-files
// benchmark: text that compresses like built scripts and catalogues, pictures and fonts that barely
// compress, and one script of several megabytes. The same bytes on every run.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A SplitMix64 generator: the state moves on by a fixed step and the output is a mix of its bits.
// The sequence depends on nothing but the seed and the number of draws made so far.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1 by remainder, so n must not be zero.
    std::size_t below(std::size_t n) { return next() % n; }
};

// Creates the parent folders as needed and replaces a file that is already there.
void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, so this one check after the write covers
    // both cases. The whole run ends, as a partial front-end would give wrong sizes.
    if (!out) {
        std::cerr << "cannot write " << path << '\n';
        std::exit(1);
    }
}

// Minified-script-like text: a small vocabulary of words and random identifiers.
std::string script(Random& r, std::size_t size) {
    static const char* words[] = {"function", "return", "const ", "let ", "=>", "this.", "export ", "import ",
                                  "if(", "else{", "for(", "null", "undefined", "async ", "await ", "new ",
                                  "paciente", "consulta", "fecha", "diagnostico", "receta", "{", "}", ";",
                                  "(", ")", ",", ".map(", ".filter(", "document", "window", "\n"};
    std::string text;
    // The loop can pass the wanted size by part of its last piece. The longest word has 11
    // letters, so 32 spare bytes avoid a second allocation.
    text.reserve(size + 32);
    while (text.size() < size) {
        // About one piece in four is an underscore and three random letters, one of 17,576 names.
        // The rest repeats the vocabulary, which is what makes the text compress well.
        if (r.below(4) == 0) {
            text += '_';
            for (int i = 0; i < 3; ++i) text += static_cast<char>('a' + r.below(26));
        } else {
            text += words[r.below(std::size(words))];
        }
    }
    // Cuts to the exact size, possibly in the middle of a word.
    text.resize(size);
    return text;
}

// Repeats records of one shape with random codes and numbers. The text is cut to one byte less
// than the size and the bracket fills the last byte, so the cut can fall inside a record. The size
// must be at least 1.
std::string catalogue(Random& r, std::size_t size) {
    std::string text = "[";
    while (text.size() < size) {
        text += "{\"clave\":\"" + std::string(1, static_cast<char>('A' + r.below(26))) + std::to_string(r.below(1000)) +
                "\",\"nombre\":\"Enfermedad " + std::to_string(r.below(100000)) + "\"},";
    }
    text.resize(size - 1);
    return text + "]";
}

// Keeps the header at the front and fills up with random bytes, so the size counts the header too.
// A header longer than the size would be cut.
std::string noise(Random& r, std::string header, std::size_t size) {
    while (header.size() < size) header += static_cast<char>(r.next() & 0xFF);
    header.resize(size);
    return header;
}

std::string hash8(Random& r) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    // The alphabet has 26 + 26 + 10 + 2 = 64 characters, so the indexes 0 to 63 reach all of them
    // and never the closing null.
    for (int i = 0; i < 8; ++i) text += alphabet[r.below(64)];
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const fs::path root = argv[1];
    // One generator serves all the files in turn. A draw added, removed or moved changes the names
    // and contents that come after it.
    Random r{20260101};

    const std::string png_header("\x89PNG\r\n\x1a\n", 8);
    write(root / "index.html", "<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\"></head><body></body></html>\n");
    write(root / "icons.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\">" + script(r, 40000) + "</svg>");

    // The scripts are this one and the 69 modules below. With 2 files at the root, 18 styles, 2
    // catalogues, 4 pictures, 2 fonts, 26 forms and 7 help captures, that makes 2 + 70 + 18 + 2 +
    // 4 + 2 + 26 + 7 = 131.
    write(root / "assets" / ("index-" + hash8(r) + ".js"), script(r, 6 * 1024 * 1024));
    for (int i = 1; i < 70; ++i) write(root / "assets" / ("modulo-" + std::to_string(i) + "-" + hash8(r) + ".js"), script(r, 40000 + r.below(20000)));
    for (int i = 0; i < 18; ++i) write(root / "assets" / ("estilo-" + std::to_string(i) + "-" + hash8(r) + ".css"), script(r, 8000 + r.below(20000)));
    write(root / "assets" / ("cie10-" + hash8(r) + ".json"), catalogue(r, 1500000));
    write(root / "assets" / ("medicamentos-" + hash8(r) + ".json"), catalogue(r, 400000));
    for (const char* name : {"gobierno-mexico", "imss-bienestar", "receta-logo-izq", "receta-logo-der"}) {
        write(root / "assets" / (std::string(name) + "-" + hash8(r) + ".png"), noise(r, png_header, 60000));
    }
    for (const char* name : {"dmsans-latin", "dmsans-latin-ext"}) {
        write(root / "assets" / (std::string(name) + "-" + hash8(r) + ".woff2"), noise(r, "wOF2", 30000));
    }
    // Forms: half text-like page streams, half packed images, as blank PDF forms are.
    for (int i = 0; i < 26; ++i) {
        // Each form has 9 + 80,000 + 80,000 = 160,009 bytes, as the second half's size already
        // includes its "stream" line.
        write(root / "formatos" / ("formato-" + std::to_string(i) + ".pdf"),
              "%PDF-1.7\n" + script(r, 80000) + noise(r, "stream\n", 80000));
    }
    // Not "0" + temporary: GCC 12 warns falsely (-Wrestrict) on that at -O3.
    for (int i = 0; i < 7; ++i) {
        write(root / "ayuda" / "sinba" / std::string("0").append(std::to_string(i)).append("-captura.png"), noise(r, png_header, 260000));
    }
    return 0;
}
