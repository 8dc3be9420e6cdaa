/*
 * Builds small imitation sysfs trees under a temporary folder and passes their root to the
 * removable-media queries, so the answers do not depend on the disks of the machine. The later
 * tests combine such a tree with real folders: they read the device number of a folder with `stat`
 * and register that number in the tree. `Eleccion` uses this to run `elegir_modo` from end to end,
 * with only the question about the medium redirected to the tree.
 */
#include "os/modo.hpp"
#include "os/posix/medio_extraible.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kelvara {
namespace {

namespace fs = std::filesystem;

// Each test owns one folder, named with the process id and the test name, so tests running in
// parallel processes do not share files.
class ModoPosixTest : public ::testing::Test {
protected:
    void SetUp() override {
        raiz = fs::temp_directory_path() / ("kelvara-modo-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an interrupted run with the same name would make the later symlink creation
        // throw.
        fs::remove_all(raiz);
        fs::create_directories(raiz);
    }
    void TearDown() override { fs::remove_all(raiz); }

    // A sysfs tree with one disk and its first partition under dev/block.
    fs::path sysfs(unsigned mayor, unsigned menor_disco, const char* removible) {
        fs::path sys = raiz / "sys";
        fs::path disco = sys / "devices" / "pci0000:00" / "usb1" / "block" / "sdb";
        fs::create_directories(disco / "sdb1");
        std::ofstream(disco / "removable") << removible << "\n";
        // Only the disk gets a `removable` file; the partition folder has just `partition`, so its
        // answer has to come from the folder above it.
        std::ofstream(disco / "sdb1" / "partition") << "1\n";
        fs::create_directories(sys / "dev" / "block");
        const std::string disco_num = std::to_string(mayor) + ":" + std::to_string(menor_disco);
        // With 8 and 16 the disk is registered as 8:16 and the partition as 8:17; 8:18 stays
        // unregistered.
        const std::string parte_num = std::to_string(mayor) + ":" + std::to_string(menor_disco + 1);
        // A relative target is resolved from the folder holding the link, so the two steps up lead
        // from dev/block to the root of this tree.
        fs::create_directory_symlink("../../devices/pci0000:00/usb1/block/sdb", sys / "dev" / "block" / disco_num);
        fs::create_directory_symlink("../../devices/pci0000:00/usb1/block/sdb/sdb1",
                                     sys / "dev" / "block" / parte_num);
        return sys;
    }

    fs::path raiz;
};

TEST_F(ModoPosixTest, MedioExtraibleSegunSysfs) {
    const fs::path extraible = sysfs(8, 16, "1");
    EXPECT_TRUE(os::dispositivo_extraible(8, 16, extraible)) << "the disk itself";
    EXPECT_TRUE(os::dispositivo_extraible(8, 17, extraible)) << "a partition is judged by its disk";
    EXPECT_FALSE(os::dispositivo_extraible(8, 18, extraible)) << "no such device";
    EXPECT_FALSE(os::dispositivo_extraible(8, 16, (raiz / "nada").string())) << "no sysfs";
}

TEST_F(ModoPosixTest, ClasesDeMedio) {
    struct Caso {
        const char* nombre;
        const char* removible;
        const char* tipo;  // device/type, or nothing
        bool extraible;
    };
    // The `removable` flag does not settle the result alone: type 5 turns a 1 into false, and type
    // SD turns a 0 into true.
    const Caso casos[] = {
        {"USB stick", "1", "0", true},
        {"optical drive", "1", "5", false},
        {"SD card in a built-in reader", "0", "SD", true},
        {"built-in eMMC", "0", "MMC", false},
        {"fixed disk", "0", nullptr, false},
    };
    unsigned menor = 0;
    for (const Caso& caso : casos) {
        // Each case has its own tree and minor number, from sys-0 with 179:0 to sys-4 with 179:4,
        // so no case sees the files of another.
        const fs::path sys = raiz / ("sys-" + std::to_string(menor));
        const fs::path disco = sys / "devices" / "disco";
        fs::create_directories(disco / "device");
        fs::create_directories(sys / "dev" / "block");
        std::ofstream(disco / "removable") << caso.removible << "\n";
        // A null type leaves `device/type` absent, which must not be taken for an error.
        if (caso.tipo) std::ofstream(disco / "device" / "type") << caso.tipo << "\n";
        fs::create_directory_symlink("../../devices/disco", sys / "dev" / "block" / ("179:" + std::to_string(menor)));
        EXPECT_EQ(os::dispositivo_extraible(179, menor, sys.string()), caso.extraible) << caso.nombre;
        ++menor;
    }
}

// The same tree shape as in the first test with the flag at 0, which shows that the flag, and not
// the mere presence of the entries, makes the difference there.
TEST_F(ModoPosixTest, MedioFijoSegunSysfs) {
    const fs::path fijo = sysfs(8, 0, "0");
    EXPECT_FALSE(os::dispositivo_extraible(8, 0, fijo));
    EXPECT_FALSE(os::dispositivo_extraible(8, 1, fijo));
}

TEST_F(ModoPosixTest, CarpetaJuzgadaPorElDispositivoQueLaTiene) {
    struct stat datos {};
    ASSERT_EQ(::stat(raiz.c_str(), &datos), 0);
    // The number is that of the file system that really holds `raiz`; if it is 0:35, the link
    // below is named 0:35 and the lookup reaches the removable entry.
    const unsigned mayor = major(datos.st_dev), menor = minor(datos.st_dev);
    fs::path sys = raiz / "sys";
    fs::create_directories(sys / "dev" / "block");
    fs::create_directories(sys / "devices" / "usb" / "sdz");
    std::ofstream(sys / "devices" / "usb" / "sdz" / "removable") << "1\n";
    fs::create_directory_symlink("../../devices/usb/sdz",
                                 sys / "dev" / "block" / (std::to_string(mayor) + ":" + std::to_string(menor)));
    EXPECT_TRUE(os::carpeta_en_medio_extraible(raiz.string(), sys.string()));
    // The parent folder is on the device marked removable, yet a folder that does not exist is
    // still answered with false.
    EXPECT_FALSE(os::carpeta_en_medio_extraible((raiz / "falta").string(), sys.string()));
}

TEST_F(ModoPosixTest, ConsultasSobreCarpetasReales) {
    const os::ConsultasDelSistema s;
    fs::create_directory(raiz / "carpeta");
    fs::create_directory_symlink(raiz / "carpeta", raiz / "enlace");
    std::ofstream(raiz / "archivo") << "x";
    // The target is never created, so this link dangles.
    fs::create_symlink(raiz / "falta", raiz / "roto");

    EXPECT_TRUE(s.es_carpeta((raiz / "carpeta").string()));
    EXPECT_TRUE(s.es_carpeta((raiz / "enlace").string())) << "a link to a folder counts as the folder";
    EXPECT_FALSE(s.es_carpeta((raiz / "archivo").string()));
    EXPECT_FALSE(s.es_carpeta((raiz / "roto").string()));
    EXPECT_FALSE(s.es_carpeta((raiz / "falta").string()));

    EXPECT_TRUE(s.crear_carpetas((raiz / "a" / "b" / "KelvaraDatos").string()));
    EXPECT_TRUE(fs::is_directory(raiz / "a" / "b" / "KelvaraDatos"));
    EXPECT_FALSE(s.crear_carpetas((raiz / "archivo").string())) << "a file in the way";
    EXPECT_FALSE(s.crear_carpetas((raiz / "archivo" / "KelvaraDatos").string()));

    // These path operations work on text alone. The root is its own special case: it stays "/" as
    // a parent and gains no second slash when joined, and a name without a slash has no parent.
    EXPECT_EQ(s.carpeta_padre("/opt/kelvara/kelvara"), "/opt/kelvara");
    EXPECT_EQ(s.carpeta_padre("/kelvara"), "/");
    EXPECT_EQ(s.carpeta_padre("kelvara"), std::nullopt);
    EXPECT_EQ(s.unir("/", "KelvaraDatos"), "/KelvaraDatos");
    EXPECT_EQ(s.unir("/opt/kelvara", "KelvaraDatos"), "/opt/kelvara/KelvaraDatos");

    auto ejecutable = s.ruta_ejecutable();
    ASSERT_TRUE(ejecutable);
    // Compares the files themselves, not the spelling of the two paths.
    EXPECT_TRUE(fs::equivalent(*ejecutable, "/proc/self/exe"));
}

// The whole choice for an executable in `carpeta`, whose device sysfs marks as given.
struct Eleccion {
    fs::path raiz;
    // `carpeta` must exist, because its device number is read here. The check is an EXPECT because
    // the ASSERT macros need a function that returns void.
    ModoArranque operator()(const fs::path& carpeta, const char* removible) const {
        struct stat datos {};
        EXPECT_EQ(::stat(carpeta.c_str(), &datos), 0);
        // Calls with the same flag share one tree, so the five cases of the table below use just
        // sys-0 and sys-1.
        fs::path sys = raiz / ("sys-" + std::string(removible));
        fs::path disco = sys / "devices" / "disco";
        fs::create_directories(disco);
        fs::create_directories(sys / "dev" / "block");
        std::ofstream(disco / "removable") << removible << "\n";
        const fs::path enlace =
            sys / "dev" / "block" / (std::to_string(major(datos.st_dev)) + ":" + std::to_string(minor(datos.st_dev)));
        // The link may remain from an earlier call with the same flag, and creating it again would
        // throw.
        if (!fs::is_symlink(enlace)) fs::create_directory_symlink("../../devices/disco", enlace);
        // The lambda holds its own copy of `sys`. The path of the executable only sets the folder
        // to judge; no such file is created.
        return elegir_modo(os::ConsultasDelSistema((carpeta / "kelvara").string(), [sys](const std::string& c) {
            return os::carpeta_en_medio_extraible(c, sys.string());
        }));
    }
};

TEST_F(ModoPosixTest, EleccionSobreCarpetasReales) {
    Eleccion elegir{raiz};
    fs::create_directories(raiz / "presente" / "KelvaraDatos");
    fs::create_directories(raiz / "otra");
    fs::create_directories(raiz / "enlazada");
    fs::create_directory_symlink(raiz / "otra", raiz / "enlazada" / "KelvaraDatos");
    fs::create_directories(raiz / "estorbo");
    // A plain file takes the name of the data folder, so the folder cannot be made even though the
    // medium counts as removable.
    std::ofstream(raiz / "estorbo" / "KelvaraDatos") << "no soy carpeta";
    fs::create_directories(raiz / "usb");
    fs::create_directories(raiz / "fija");

    struct Caso {
        const char* nombre;
        const char* carpeta;
        const char* removible;
        bool portatil;
    };
    const Caso casos[] = {
        {"folder present on fixed media", "presente", "0", true},
        {"link to a folder on fixed media", "enlazada", "0", true},
        {"a file in the way on removable media", "estorbo", "1", false},
        {"removable media without the folder", "usb", "1", true},
        {"fixed media without the folder", "fija", "0", false},
    };
    for (const Caso& caso : casos) {
        ModoArranque m = elegir(raiz / caso.carpeta, caso.removible);
        EXPECT_EQ(m.portatil, caso.portatil) << caso.nombre;
        if (caso.portatil) {
            // For the linked case this expects the path through the link, not the folder it points
            // to.
            EXPECT_EQ(m.carpeta_datos, (raiz / caso.carpeta / "KelvaraDatos").string()) << caso.nombre;
        }
    }
    // The loop checks only the returned choice; these two lines check what it left on disk.
    EXPECT_TRUE(fs::is_directory(raiz / "usb" / "KelvaraDatos")) << "created on removable media";
    EXPECT_FALSE(fs::exists(raiz / "fija" / "KelvaraDatos")) << "never created on fixed media";
}

TEST_F(ModoPosixTest, CreacionRechazadaEnMedioProtegido) {
    const fs::path protegido = raiz / "protegido";
    fs::create_directories(protegido);
    const std::string orden = "mount -t tmpfs -o ro,size=64k tmpfs " + protegido.string() + " 2>/dev/null";
    // Mounting normally needs privileges, so the test is skipped where the command fails.
    if (std::system(orden.c_str()) != 0) GTEST_SKIP() << "cannot mount a read-only file system here";
    // The folder is now the root of the tmpfs, so `stat` gives the device number of that mount and
    // the tree sys-1 registers it.
    ModoArranque m = Eleccion{raiz}(protegido, "1");
    const bool extraible = os::carpeta_en_medio_extraible(protegido.string(), (raiz / "sys-1").string());
    // The query above needs the mount in place, and the unmount comes before the checks so that
    // TearDown can delete the folder.
    std::system(("umount " + protegido.string()).c_str());
    // Without this check, a medium wrongly judged fixed would also give a false `portatil`, and
    // the test would pass without reaching the refused creation.
    EXPECT_TRUE(extraible) << "the fixture must mark the medium removable";
    EXPECT_FALSE(m.portatil);
}

}  // namespace
}  // namespace kelvara
