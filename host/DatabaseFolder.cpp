/*
 * Decides whether a folder still has to be seeded and, if so, has the embedded server seed it.
 * Both entry points share one test and one creation step. They differ in what content means:
 * prepareDatabaseFolder leaves a filled folder as it is, initDatabaseFolder refuses it.
 */
#include "host/DatabaseFolder.h"

#include "server/Server.h"

#include <stdexcept>
#include <system_error>

namespace korvo::host {

namespace {

// Missing or empty; throws when the folder is there but cannot be listed.
bool isFresh(const std::filesystem::path& folder)
{
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    // A missing path can set error as well, so the type is tested first; otherwise a first use
    // would be reported as unreadable.
    if (status.type() == std::filesystem::file_type::not_found)
        return true;
    if (error)
        throw std::runtime_error("cannot read the database folder " + folder.string() + ": " + error.message());
    if (status.type() != std::filesystem::file_type::directory)
        throw std::runtime_error("the database folder " + folder.string() + " is not a folder");
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        throw std::runtime_error("cannot read the database folder " + folder.string() + ": " + error.message());
    // A default-constructed iterator is the end, so equality means no entries. One hidden file is
    // enough to make the folder not fresh.
    return entries == std::filesystem::directory_iterator();
}

void create(const std::filesystem::path& folder)
{
    try {
        // A bare name such as korvo-data has no parent to create.
        if (folder.has_parent_path())
            std::filesystem::create_directories(folder.parent_path());
        server::create(folder);
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot create the database folder " + folder.string() + ": " + e.what());
    }
}

} // namespace

bool prepareDatabaseFolder(const std::filesystem::path& folder)
{
    if (!isFresh(folder))
        return false;
    create(folder);
    return true;
}

void initDatabaseFolder(const std::filesystem::path& folder)
{
    if (!isFresh(folder))
        throw std::runtime_error("the database folder " + folder.string() + " already exists and is not empty");
    create(folder);
}

} // namespace korvo::host
