/*
 * Checks that ejecutar_en_hilo runs its job on another thread with the requested stack; the job
 * reports through captured locals, read once the call returns.
 */
#include "os/proceso.hpp"

#include <windows.h>

#include <gtest/gtest.h>

namespace kelvara {
namespace {

TEST(ProcesoWin32, ElTrabajoCorreEnSuPropioHiloConSuPila) {
    const DWORD principal = ::GetCurrentThreadId();
    DWORD otro = principal;
    std::size_t usado = 0;
    Resultado<void> r = os::ejecutar_en_hilo("kelvara-contexto", 8 << 20, [&] {
        otro = ::GetCurrentThreadId();
        // Deeper than the default stack of 2 MiB.
        volatile char grande[6 << 20];
        // One write per 4 KiB touches every page of the array.
        for (std::size_t i = 0; i < sizeof grande; i += 4096) grande[i] = 1;
        usado = sizeof grande;
    });
    ASSERT_TRUE(r) << r.mensaje();
    EXPECT_NE(otro, principal);
    EXPECT_EQ(usado, std::size_t(6 << 20));
}

}  // namespace
}  // namespace kelvara
