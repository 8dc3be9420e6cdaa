#pragma once
// How long a write waits for its turn at a file that another writer holds, and how often it
// looks again. Writers of one backup name take turns; one that finds the name held past the
// limit gives up with an error rather than holding its worker, whoever holds it.
#include <algorithm>
#include <chrono>

namespace kelvara::espera_turno {

// Well above what one backup takes on a slow stick, well below a user giving up.
inline constexpr std::chrono::milliseconds limite{10000};

// The pause before try number `intento` (from 0): 1 ms, doubling up to 64 ms.
constexpr std::chrono::milliseconds pausa(int intento) {
    return std::chrono::milliseconds(1 << std::clamp(intento, 0, 6));
}

}  // namespace kelvara::espera_turno
