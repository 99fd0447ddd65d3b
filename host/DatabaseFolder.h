// The host's database folder: created and seeded by the embedded server on first use.
#pragma once

#include <filesystem>

namespace korvo::host {

// A folder that does not exist, or exists empty, is created and seeded (true). An existing
// folder is used as it is (false). Throws std::runtime_error with a one-line message when the
// folder cannot be read or created.
bool prepareDatabaseFolder(const std::filesystem::path& folder);

// Creates and seeds a new folder; throws when it exists and is not empty.
void initDatabaseFolder(const std::filesystem::path& folder);

} // namespace korvo::host
