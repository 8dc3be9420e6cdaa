#pragma once
// The synchronous backup-folder commands: listing, existence test and deletion.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/resultado.hpp"

namespace kelvara {

// Names of the folder's regular files in enumeration order (no links, no folders), as
// UTF-8 with replacement.
Resultado<std::vector<std::string>> carpeta_listar(std::string_view carpeta);

// Whether the folder is there and, when a name is given, whether it holds an entry of that
// name that is not a folder with links followed. Never fails.
bool carpeta_existe(std::string_view carpeta, const std::optional<std::string>& nombre);

// Deletes one backup file, whose trimmed name must begin with "kelvara-"; never a folder.
Resultado<void> carpeta_borrar(std::string_view carpeta, std::string_view nombre);

}  // namespace kelvara
