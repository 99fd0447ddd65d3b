// The configuration file of a database folder (korvo-server.conf): the password of the role
// KORVO_USER and of each demo user, generated when the folder is created, and server settings.
// One "NAME=VALUE" a line, '#' starts a comment. The file is created readable by its owner only.
//
//   ROLE KORVO_USER PASSWORD=<29 upper-case letters and digits>
//   USER ADMIN PASSWORD=<...>
//   BUSY TIMEOUT=5000          (milliseconds a connection waits for another one's lock)
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvo::server {

class Configuration {
public:
    static Configuration read(const std::filesystem::path& folder);
    // The same form from a file of any name (the settings of a server on PostgreSQL).
    static Configuration readFile(const std::filesystem::path& file);

    std::optional<std::string> value(const std::string& name) const;
    void set(const std::string& name, const std::string& value) { values_[name] = value; }

    // Throw ServerError naming the missing setting (never a value) when absent.
    std::string rolePassword(const std::string& role = "KORVO_USER") const;
    std::string userPassword(const std::string& user) const;
    std::vector<std::string> users() const;
    int busyTimeoutMs() const;

    // Writes a new file readable by the owner only; fails when the file exists.
    void writeNew(const std::filesystem::path& folder) const;
    void writeNewFile(const std::filesystem::path& file, const std::string& heading) const;

private:
    std::string required(const std::string& name) const;

    std::map<std::string, std::string> values_;
};

inline constexpr int kDefaultBusyTimeoutMs = 5000;

} // namespace korvo::server
