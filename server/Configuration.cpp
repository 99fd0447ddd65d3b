/*
 * Reads, queries and writes the "NAME=VALUE" settings of a database folder, held as plain text in
 * one sorted map. readFile fills the map, the getters build their key from a role or user name and
 * look it up, and writeNewFile puts the map out in the form readFile takes. Numbers are parsed
 * only when asked for.
 */
#include "server/Configuration.h"

#include "server/DatabaseFolder.h"
#include "server/ServerError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>

namespace korvo::server {

namespace {

std::string trim(const std::string& text)
{
    // Counting '\r' as blank lets files with CRLF line ends be read; text of blanks only becomes
    // empty.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::filesystem::path fileIn(const std::filesystem::path& folder)
{
    return folder / kConfigurationFile;
}

} // namespace

Configuration Configuration::read(const std::filesystem::path& folder) { return readFile(fileIn(folder)); }

Configuration Configuration::readFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw ServerError("Arquivo de configuração não encontrado ou sem permissão de leitura: " + file.string());
    Configuration config;
    for (std::string line; std::getline(in, line);) {
        line = trim(line);
        const auto equals = line.find('=');
        // A '#' makes a comment only at the start of the line; after a value it belongs to the
        // value.
        if (line.empty() || line[0] == '#' || equals == std::string::npos)
            continue;
        // The split is at the first '=', so "A=B=C" gives A the value "B=C". A repeated name keeps
        // its last value.
        config.values_[trim(line.substr(0, equals))] = trim(line.substr(equals + 1));
    }
    return config;
}

std::optional<std::string> Configuration::value(const std::string& name) const
{
    const auto found = values_.find(name);
    return found == values_.end() ? std::nullopt : std::optional(found->second);
}

std::string Configuration::required(const std::string& name) const
{
    if (auto found = value(name))
        return *found;
    throw ServerError("Configuração ausente: " + name);
}

std::string Configuration::rolePassword(const std::string& role) const
{
    return required("ROLE " + role + " PASSWORD");
}

std::string Configuration::userPassword(const std::string& user) const
{
    return required("USER " + user + " PASSWORD");
}

std::vector<std::string> Configuration::users() const
{
    std::vector<std::string> names;
    for (const auto& [name, value] : values_)
        if (name.rfind("USER ", 0) == 0 && name.size() > 14 && name.compare(name.size() - 9, 9, " PASSWORD") == 0)
            names.push_back(name.substr(5, name.size() - 14));
    return names;
}

int Configuration::busyTimeoutMs() const
{
    const auto text = value("BUSY TIMEOUT");
    int ms = 0;
    // Missing, non-numeric, overflowing and negative values fall back to the default; 0 is
    // accepted.
    if (!text || std::from_chars(text->data(), text->data() + text->size(), ms).ec != std::errc() || ms < 0)
        return kDefaultBusyTimeoutMs;
    return ms;
}

void Configuration::writeNew(const std::filesystem::path& folder) const
{
    writeNewFile(fileIn(folder), "# KORVO embedded server settings of this database folder.\n");
}

void Configuration::writeNewFile(const std::filesystem::path& path, const std::string& heading) const
{
    std::string text = heading + "# Holds passwords: keep it readable by its owner only.\n";
    for (const auto& [name, value] : values_)
        text += name + "=" + value + "\n";
    // O_EXCL refuses an existing file, and the mode is given at creation so the passwords are at
    // no time readable by others.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw ServerError("Não foi possível criar o arquivo de configuração " + path.string());
    std::size_t written = 0;
    while (written < text.size()) {
        // write may take only part of the text, so the loop goes on from written. A signal before
        // any byte was taken is retried.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            throw ServerError("Não foi possível gravar o arquivo de configuração " + path.string());
        }
        written += static_cast<std::size_t>(n);
    }
    // fsync comes first because it needs the open descriptor. Its result is kept so that close
    // runs even when it fails.
    const bool synced = ::fsync(fd) == 0;
    if (::close(fd) != 0 || !synced)
        throw ServerError("Não foi possível gravar o arquivo de configuração " + path.string());
}

} // namespace korvo::server
