#include "framework/gtk/instance.impl.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace kelvara::framework {

std::string instance_id(const std::string& identifier, const std::string& data_folder) {
    gchar* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA256, data_folder.c_str(),
                                                  static_cast<gssize>(data_folder.size()));
    // An id element may not begin with a digit.
    std::string id = identifier + ".d" + std::string(digest, 16);
    g_free(digest);
    return id;
}

FolderLock lock_data_folder(const std::string& data_folder) {
    if (g_mkdir_with_parents(data_folder.c_str(), 0700) != 0) return FolderLock::unavailable;
    const std::string path = data_folder + "/instance.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return FolderLock::unavailable;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? FolderLock::in_use : FolderLock::unavailable;
    }
    // Kept open, and so held, until the process ends.
    return FolderLock::held;
}

}  // namespace kelvara::framework
