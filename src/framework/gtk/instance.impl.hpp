#pragma once
// One running instance per data folder: the session bus name and the folder lock.
#include <string>

namespace kelvara::framework {

// The application id for an instance keeping its data in `data_folder`: `identifier`, then
// an element made from the folder, so each folder has a bus name of its own.
std::string instance_id(const std::string& identifier, const std::string& data_folder);

enum class FolderLock { held, in_use, unavailable };

// Takes, for the rest of the process, the lock that keeps a second process out of the
// folder's store. `unavailable` when the lock file cannot be made (the store's own opening
// then tells what is wrong); `in_use` when another process holds it.
FolderLock lock_data_folder(const std::string& data_folder);

}  // namespace kelvara::framework
