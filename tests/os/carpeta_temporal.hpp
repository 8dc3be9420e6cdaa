#pragma once
// A real temporary folder per test, and small file helpers for the backup-folder tests.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace kelvara::pruebas {

namespace fs = std::filesystem;

class CarpetaTemporal : public ::testing::Test {
protected:
    void SetUp() override {
        raiz = fs::temp_directory_path() /
               ("kelvara-h2-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        borrar_todo();
        fs::create_directories(raiz);
        dir = raiz.string();
    }
    void TearDown() override { borrar_todo(); }

    // rm copes with trees deeper than one call's path limit.
    void borrar_todo() const {
        EXPECT_EQ(std::system(("rm -rf '" + raiz.string() + "'").c_str()), 0) << "cannot clear " << raiz;
    }

    std::string ruta(const std::string& nombre) const { return (raiz / nombre).string(); }

    // The names in the folder, whatever they are.
    std::set<std::string> entradas() const { return entradas_de(raiz); }
    static std::set<std::string> entradas_de(const fs::path& carpeta) {
        std::set<std::string> nombres;
        for (const auto& e : fs::directory_iterator(carpeta)) nombres.insert(e.path().filename().string());
        return nombres;
    }

    // A folder whose absolute path is longer than `largo` bytes, built one level at a time.
    std::string carpeta_profunda(std::size_t largo) const {
        std::string camino = dir;
        int fd = ::open(dir.c_str(), O_PATH | O_DIRECTORY);
        const std::string nivel(200, 'p');
        while (camino.size() <= largo) {
            EXPECT_EQ(::mkdirat(fd, nivel.c_str(), 0755), 0);
            const int siguiente = ::openat(fd, nivel.c_str(), O_PATH | O_DIRECTORY);
            ::close(fd);
            fd = siguiente;
            camino += "/" + nivel;
        }
        ::close(fd);
        return camino;
    }

    fs::path raiz;
    std::string dir;
};

inline std::vector<std::uint8_t> bytes(const std::string& texto) { return {texto.begin(), texto.end()}; }

inline std::string leer(const fs::path& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

inline void escribir(const fs::path& ruta, const std::string& contenido) {
    std::ofstream(ruta, std::ios::binary) << contenido;
}

// A folder whose path may be too long for one call, opened level by level; -1 on failure.
inline int abrir_profundo(const std::string& carpeta) {
    int fd = ::open("/", O_PATH | O_DIRECTORY);
    for (const auto& parte : fs::path(carpeta).relative_path()) {
        const int siguiente = ::openat(fd, parte.c_str(), O_PATH | O_DIRECTORY);
        ::close(fd);
        if (siguiente < 0) return -1;
        fd = siguiente;
    }
    return fd;
}

inline std::string leer_profundo(const std::string& carpeta, const std::string& nombre) {
    const int fd = abrir_profundo(carpeta);
    if (fd < 0) return "(no folder)";
    const int archivo = ::openat(fd, nombre.c_str(), O_RDONLY);
    ::close(fd);
    if (archivo < 0) return "(no file)";
    std::string contenido;
    char memoria[4096];
    for (ssize_t n; (n = ::read(archivo, memoria, sizeof memoria)) > 0;) contenido.append(memoria, n);
    ::close(archivo);
    return contenido;
}

}  // namespace kelvara::pruebas
