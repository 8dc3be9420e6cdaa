#pragma once
// The drive-type query behind portable mode.
#include <functional>
#include <string>

namespace kelvara::os::win32 {

inline constexpr unsigned unidad_extraible = 2;  // DRIVE_REMOVABLE

// GetDriveTypeW for a root such as "E:\".
unsigned tipo_de_unidad(const std::string& raiz);

// Whether the folder lies on a removable drive, asked of `tipo` for the root of its drive or
// share prefix; a path without such a prefix is not.
bool en_unidad_extraible(const std::string& carpeta, const std::function<unsigned(const std::string& raiz)>& tipo);

}  // namespace kelvara::os::win32
