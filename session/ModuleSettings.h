// The settings of the stand-alone connection: the database server, the login and the password of
// the role KORVO_USER. They are used only when Database1 connects by itself (before the host has
// handed over its connection); they are never compiled in and never written anywhere.
//
// Location: the file named by the environment variable KORVO_CONFIG, else korvo.conf in the
// folder of the host's executable. One NAME=VALUE a line, read as platform/db/NameValue.h says:
// blank lines and lines starting with '#' are ignored; names compare case-insensitively; blanks
// around names and values are dropped.
//
//   SERVER NAME=/home/me/.local/share/korvo       the database (for the embedded server: its folder)
//   USER NAME=ADMIN
//   PASSWORD=...
//   ROLE KORVO_USER PASSWORD=...
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace korvo::formulas {

inline constexpr const char* kSettingServerName = "SERVER NAME";
inline constexpr const char* kSettingUserName = "USER NAME";
inline constexpr const char* kSettingPassword = "PASSWORD";
inline constexpr const char* kSettingRolePassword = "ROLE KORVO_USER PASSWORD";

class ModuleSettings {
public:
    // KORVO_CONFIG when set and not empty, else korvo.conf beside the host's executable.
    static std::filesystem::path location();

    // The settings at location(). No file: no settings. A file that exists but cannot be read,
    // or that users other than its owner can read, raises std::runtime_error naming the file
    // (and its mode; never a value).
    static ModuleSettings read();
    static ModuleSettings readFile(const std::filesystem::path& path);

    // Empty when absent.
    std::string value(const std::string& name) const;
    bool has(const std::string& name) const;
    // Raises std::runtime_error naming the setting and the file when absent or empty.
    std::string required(const std::string& name) const;

private:
    std::filesystem::path path_;
    std::map<std::string, std::string> values_;   // upper-cased names
};

} // namespace korvo::formulas
