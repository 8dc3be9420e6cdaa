#pragma once
// How a listing judges one directory entry, apart from the enumeration itself.
#include <sys/types.h>

#include <functional>
#include <optional>

namespace kelvara::os::posix {

// A regular file by the entry's own type; only where the file system reports no type is the
// entry asked, once and without following a link (`modo_sin_seguir`; nothing when it fails).
bool es_archivo_regular(unsigned char tipo_entrada, const std::function<std::optional<mode_t>()>& modo_sin_seguir);

}  // namespace kelvara::os::posix
