#include "session/ModuleSettings.h"

#include "session/HostFolder.h"
#include "session/TextRules.h"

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

ModuleSettings ModuleSettings::readFile(const std::filesystem::path& path)
{
    ModuleSettings settings;
    settings.path_ = path;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return settings;
    std::ifstream in(path);
    if (!in || std::filesystem::is_directory(path, error))
        throw std::runtime_error("Cannot read the configuration file " + path.string());
    std::string line;
    while (std::getline(in, line)) {
        const std::string text = trimBlanks(line);
        if (text.empty() || text.front() == '#')
            continue;
        const auto equals = text.find('=');
        if (equals == std::string::npos)
            continue;
        settings.values_[upperAscii(trimBlanks(text.substr(0, equals)))] = trimBlanks(text.substr(equals + 1));
    }
    if (in.bad())
        throw std::runtime_error("Cannot read the configuration file " + path.string());
    return settings;
}

std::string ModuleSettings::value(const std::string& name) const
{
    const auto found = values_.find(upperAscii(name));
    return found == values_.end() ? std::string() : found->second;
}

bool ModuleSettings::has(const std::string& name) const { return values_.count(upperAscii(name)) > 0; }

std::string ModuleSettings::required(const std::string& name) const
{
    std::string setting = value(name);
    if (setting.empty())
        throw std::runtime_error("The setting " + name + " is missing in the configuration file " + path_.string());
    return setting;
}

} // namespace korvo::formulas
