/*
 * Finds the user's password by trying its sources in turn and returning at the first that has one.
 * The prompt comes last and needs a terminal, so a run with piped input ends with an error instead
 * of waiting for an answer.
 */
#include "host/PasswordSource.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace korvo::host {

namespace {

std::string withoutLineEnd(std::string line)
{
    // getline has already taken the \n, so this mostly matters for the \r of a file with Windows
    // line ends. Spaces are kept as part of the password.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

std::string fromFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    // An empty first line is still a successful read; a file without any content is not.
    if (!in || !std::getline(in, line))
        throw std::runtime_error("cannot read the password file " + file.string());
    return withoutLineEnd(line);
}

// Echo stays off while it lives.
class NoEcho {
public:
    // on_ is false when the settings could not be read, for example because input is no terminal;
    // then neither end touches them.
    NoEcho() : on_(::tcgetattr(STDIN_FILENO, &saved_) == 0)
    {
        if (!on_)
            return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~NoEcho()
    {
        if (on_)
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
    NoEcho(const NoEcho&) = delete;
    NoEcho& operator=(const NoEcho&) = delete;

private:
    // Has to stay declared before on_: members are initialized in this order, and the braces would
    // otherwise clear what tcgetattr has filled in.
    termios saved_{};
    bool on_;
};

std::string prompted(const std::string& user)
{
    std::cerr << "Password for " << user << ": " << std::flush;
    std::string line;
    {
        const NoEcho quiet;
        std::getline(std::cin, line);
    }
    // The user's Enter was not echoed, so the line is ended here.
    std::cerr << '\n';
    return withoutLineEnd(line);
}

} // namespace

std::string userPassword(const HostOptions& options, const server::Configuration& settings)
{
    if (options.password)
        return *options.password;
    if (!options.passwordFile.empty())
        return fromFile(options.passwordFile);
    // A variable that is set but empty is passed over, unlike an empty --password.
    if (const char* fromEnvironment = std::getenv("KORVO_PASSWORD"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    if (auto configured = settings.value("USER " + options.user + " PASSWORD"))
        return *configured;
    if (::isatty(STDIN_FILENO))
        return prompted(options.user);
    throw std::runtime_error("no password for the user " + options.user
                             + ": set KORVO_PASSWORD or give --password-file FILE");
}

} // namespace korvo::host
