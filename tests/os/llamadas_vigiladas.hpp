/*
 * The worker thread puts a seccomp filter on itself and passes the listener descriptor to the
 * calling thread through a promise. The calling thread then polls that descriptor, turns each
 * notification into a `Llamada`, asks `decidir` for a `Decision` and sends the answer back. The
 * filter covers the worker and not the calling thread, so `decidir` can make the same system calls
 * itself without being held.
 */
#pragma once
// Holds chosen system calls of one worker thread until the test decides each: let it run, or
// answer it with a value or an error as a failing device would. Linux seccomp user notification.
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace kelvara::pruebas {

// The arguments are raw register values. A pointer among them is an address in this same process,
// since the held caller is one of its threads.
struct Llamada {
    long numero;
    std::uint64_t argumentos[6];
};

// When `continuar` is true the other two fields are not read.
struct Decision {
    static Decision seguir() { return {true, 0, 0}; }
    // `numero_error` is a positive errno value; the sign is turned only when the answer is sent.
    static Decision fallar(int numero_error) { return {false, 0, numero_error}; }
    // The call is not run; the thread sees this return value.
    static Decision devolver(std::int64_t valor) { return {false, valor, 0}; }
    bool continuar;
    std::int64_t valor;
    int numero_error;
};

// The file that a descriptor of this process names.
inline std::string ruta_de_descriptor(std::uint64_t fd) {
    // readlink writes no terminating zero, so the string is built from the returned length.
    char destino[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), destino, sizeof destino);
    return n < 0 ? std::string() : std::string(destino, static_cast<std::size_t>(n));
}

// Some architectures, such as aarch64, have no plain rename call, so only the numbers that the
// headers define are listed.
inline std::vector<long> llamadas_de_renombrar() {
    return {
#ifdef SYS_rename
        SYS_rename,
#endif
#ifdef SYS_renameat
        SYS_renameat,
#endif
        SYS_renameat2,
    };
}

// Runs `trabajo` on a new thread whose calls of `numeros` wait for `decidir`, which runs on
// the calling thread. Gives the reason when this system cannot do it; `trabajo` has not run then.
inline std::string vigilar_llamadas(const std::vector<long>& numeros,
                                    const std::function<Decision(const Llamada&)>& decidir,
                                    const std::function<void()>& trabajo) {
#if defined(__x86_64__)
    constexpr std::uint32_t arquitectura = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr std::uint32_t arquitectura = AUDIT_ARCH_AARCH64;
#else
    return "no system-call filter for this architecture";
#endif
    // The architecture is compared first because call numbers mean something only within one
    // architecture; a match jumps over the ALLOW that follows.
    std::vector<sock_filter> filtro{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arquitectura, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (long numero : numeros) {
        // On a match control falls into the USER_NOTIF return; otherwise it skips that one
        // instruction and reaches the next comparison.
        filtro.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(numero), 0, 1));
        filtro.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
    }
    filtro.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog programa{static_cast<unsigned short>(filtro.size()), filtro.data()};

    std::promise<int> oyente;
    std::atomic<bool> terminado{false};
    std::thread hilo([&] {
        // Without this flag an unprivileged thread may not install a filter.
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return oyente.set_value(-errno);
        const long fd = ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &programa);
        if (fd < 0) return oyente.set_value(-errno);
        oyente.set_value(static_cast<int>(fd));
        trabajo();
        terminado = true;
    });
    // One int carries both outcomes: a descriptor from 0 up, or a negated errno.
    const int fd = oyente.get_future().get();
    if (fd < 0) {
        hilo.join();
        return std::string("seccomp user notification unavailable: ") + std::strerror(-fd);
    }

    seccomp_notif_sizes tamanos{};
    ::syscall(SYS_seccomp, SECCOMP_GET_NOTIF_SIZES, 0, &tamanos);
    // The running kernel's structures can be larger than those in the headers, so the larger size
    // is taken.
    std::vector<std::uint8_t> memoria_pedido(std::max<std::size_t>(tamanos.seccomp_notif, sizeof(seccomp_notif)));
    std::vector<std::uint8_t> memoria_respuesta(
        std::max<std::size_t>(tamanos.seccomp_notif_resp, sizeof(seccomp_notif_resp)));
    auto* pedido = reinterpret_cast<seccomp_notif*>(memoria_pedido.data());
    auto* respuesta = reinterpret_cast<seccomp_notif_resp*>(memoria_respuesta.data());
    while (true) {
        pollfd espera{fd, POLLIN, 0};
        // The 20 ms limit lets the loop look at `terminado` even when no call arrives.
        const int listos = ::poll(&espera, 1, 20);
        if (listos > 0 && (espera.revents & POLLIN)) {
            // The kernel refuses a receive buffer that is not zeroed.
            std::fill(memoria_pedido.begin(), memoria_pedido.end(), 0);
            if (::ioctl(fd, SECCOMP_IOCTL_NOTIF_RECV, pedido) != 0) continue;
            Llamada llamada{pedido->data.nr, {}};
            std::copy(std::begin(pedido->data.args), std::end(pedido->data.args), llamada.argumentos);
            const Decision decision = decidir(llamada);
            std::fill(memoria_respuesta.begin(), memoria_respuesta.end(), 0);
            respuesta->id = pedido->id;
            if (decision.continuar) {
                respuesta->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
            } else {
                respuesta->val = decision.valor;
                // For example, `fallar(5)` sends -5, and the libc wrapper in the worker returns -1
                // with errno 5.
                respuesta->error = -decision.numero_error;
            }
            ::ioctl(fd, SECCOMP_IOCTL_NOTIF_SEND, respuesta);
            continue;
        }
        if ((listos > 0 && (espera.revents & (POLLHUP | POLLERR))) || terminado) break;
    }
    hilo.join();
    ::close(fd);
    return {};
}

}  // namespace kelvara::pruebas
