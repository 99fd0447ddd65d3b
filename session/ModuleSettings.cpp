/*
 * Finds the configuration file, loads it into a map and answers lookups by name. read joins
 * location and readFile; readFile checks the file before parsing it and returns a complete object
 * or throws. Lookups upper-case the name to match the stored keys, and nothing is read again after
 * loading.
 */
#include "session/ModuleSettings.h"

#include "platform/db/NameValue.h"
#include "platform/db/TextUtil.h"
#include "session/HostFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace korvo::formulas {

std::filesystem::path ModuleSettings::location()
{
    if (const char* named = std::getenv("KORVO_CONFIG"); named && *named)
        return named;
    return hostExecutableFolder() / "korvo.conf";
}

ModuleSettings ModuleSettings::read() { return readFile(location()); }

namespace {

// The file holds passwords: another user who can read it has them.
void refuseReadableByOthers(const std::filesystem::path& path)
{
    using std::filesystem::perms;
    std::error_code error;
    const perms mode = std::filesystem::status(path, error).permissions();
    if (error || (mode & (perms::group_read | perms::others_read)) == perms::none)
        return;
    // Eight bytes are enough: the mask leaves at most four octal digits, such as 0644.
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode & perms::mask));
    throw std::runtime_error("The configuration file " + path.string() + " holds passwords and other users can read it"
                             + " (mode " + octal + "): make it readable by its owner only (chmod 600)");
}

} // namespace

ModuleSettings ModuleSettings::readFile(const std::filesystem::path& path)
{
    ModuleSettings settings;
    settings.path_ = path;
    std::error_code error;
    // A missing file is no error here; the failure comes later, when required asks for a setting.
    if (!std::filesystem::exists(path, error))
        return settings;
    refuseReadableByOthers(path);
    std::ifstream in(path);
    // On Linux a directory can open as a stream without error, so it is tested separately.
    if (!in || std::filesystem::is_directory(path, error))
        throw std::runtime_error("Cannot read the configuration file " + path.string());
    settings.values_ = db::readNameValues(in);
    // Reaching the end of the file is normal, but bad() means reading broke off, and half-read
    // settings must not be returned.
    if (in.bad())
        throw std::runtime_error("Cannot read the configuration file " + path.string());
    return settings;
}

std::string ModuleSettings::value(const std::string& name) const
{
    const auto found = values_.find(db::toUpper(name));
    return found == values_.end() ? std::string() : found->second;
}

// Tells an absent name from one with an empty value; value returns an empty text for both.
bool ModuleSettings::has(const std::string& name) const { return values_.count(db::toUpper(name)) > 0; }

std::string ModuleSettings::required(const std::string& name) const
{
    std::string setting = value(name);
    if (setting.empty())
        throw std::runtime_error("The setting " + name + " is missing in the configuration file " + path_.string());
    return setting;
}

} // namespace korvo::formulas
