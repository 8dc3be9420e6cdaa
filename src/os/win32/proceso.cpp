/*
 * Runs a callable to its end on a new thread with a chosen stack size, and ends the process after
 * writing a last message to standard error. The caller blocks while the thread runs, so the job's
 * data can live on the caller's stack.
 */
#include "os/proceso.hpp"

#include <windows.h>
#include <process.h>

#include <climits>
#include <string>

#include "os/error_sistema.hpp"
#include "os/win32/texto.hpp"

namespace kelvara::os {
namespace {

struct Trabajo {
    // Borrowed from the caller of ejecutar_en_hilo, which outlives the thread because it waits for
    // it.
    const std::function<void()>* cuerpo;
    std::wstring nombre;
};

unsigned __stdcall correr(void* dato) {
    auto* trabajo = static_cast<Trabajo*>(dato);
    // Looked up, not linked: older systems lack it, and a name is only a help to debuggers.
    using Nombrar = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    if (const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll")) {
        if (auto nombrar = reinterpret_cast<Nombrar>(
                reinterpret_cast<void (*)()>(::GetProcAddress(kernel, "SetThreadDescription")))) {
            nombrar(::GetCurrentThread(), trabajo->nombre.c_str());
        }
    }
    (*trabajo->cuerpo)();
    return 0;
}

}  // namespace

Resultado<void> ejecutar_en_hilo(std::string_view nombre, std::size_t pila, const std::function<void()>& trabajo) {
    // _beginthreadex takes the size as unsigned, so a larger value would be cut silently by the
    // cast below.
    if (pila > UINT_MAX) return error(texto_error_sistema(ERROR_INVALID_PARAMETER));
    Trabajo datos{&trabajo, win32::a_utf16(nombre)};
    // With this flag the size is address space reserved, not memory committed at the start.
    const std::uintptr_t hilo = ::_beginthreadex(nullptr, static_cast<unsigned>(pila), &correr, &datos,
                                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (hilo == 0) return error(texto_error_sistema(static_cast<int>(::GetLastError())));
    ::WaitForSingleObject(reinterpret_cast<HANDLE>(hilo), INFINITE);
    ::CloseHandle(reinterpret_cast<HANDLE>(hilo));
    return {};
}

void terminar_fatal(std::string_view mensaje) {
    std::string informe(mensaje);
    informe.push_back('\n');
    const HANDLE salida = ::GetStdHandle(STD_ERROR_HANDLE);
    std::size_t hecho = 0;
    // WriteFile may take only part of the text, so the rest is sent again. A process may have no
    // standard error, and a failed or empty write ends the loop so that the exit is still reached.
    while (salida != nullptr && salida != INVALID_HANDLE_VALUE && hecho < informe.size()) {
        DWORD escritos = 0;
        if (!::WriteFile(salida, informe.data() + hecho, DWORD(informe.size() - hecho), &escritos, nullptr) ||
            escritos == 0) {
            break;
        }
        hecho += escritos;
    }
    // The fast-fail exit (FAST_FAIL_FATAL_APP_EXIT): no handler, no clean-up.
    __asm__ volatile("int $0x29" : : "c"(7));
    ::TerminateProcess(::GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
    __builtin_unreachable();
}

}  // namespace kelvara::os
