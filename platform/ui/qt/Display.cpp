/*
 * Checks environment variables to tell whether Qt could open a window, without creating any Qt
 * object. A non-empty QT_QPA_PLATFORM or WAYLAND_DISPLAY settles it at once; otherwise DISPLAY
 * must be set and, if local, have its socket. The other entry point writes QT_QPA_PLATFORM, so it
 * has an effect only when called before the QApplication is built.
 */
#include "platform/ui/qt/Display.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace korvo::ui::qt {

namespace {

std::string_view env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// ":N" and ":N.S" are local servers whose socket must exist; a remote "host:N" cannot be
// checked without connecting and is taken on trust.
bool localX11SocketMissing(std::string_view display)
{
    if (display.empty() || display.front() != ':')
        return false;
    std::string_view number = display.substr(1);
    // ":0.1" leaves "0" here and so looks for X0; without a dot, find gives npos and the whole
    // number is kept.
    number = number.substr(0, number.find('.'));
    if (number.empty())
        return false;
    const std::filesystem::path socket = std::filesystem::path("/tmp/.X11-unix") / ("X" + std::string(number));
    std::error_code ec;
    // The error_code overload does not throw; a lookup that fails counts as a missing socket.
    return !std::filesystem::exists(socket, ec);
}

constexpr const char* howToRunHeadless =
    "run headless with --script FILE, or start under a virtual display (xvfb-run)";

} // namespace

std::string displayProblem()
{
    if (!env("QT_QPA_PLATFORM").empty() || !env("WAYLAND_DISPLAY").empty())
        return {};
    const std::string_view display = env("DISPLAY");
    if (display.empty())
        return std::string("no display available (DISPLAY is not set): ") + howToRunHeadless;
    if (localX11SocketMissing(display))
        return "no display available (no X server on DISPLAY=" + std::string(display) + "): " + howToRunHeadless;
    return {};
}

void preferOffscreenWithoutDisplay()
{
    if (env("QT_QPA_PLATFORM").empty() && env("DISPLAY").empty() && env("WAYLAND_DISPLAY").empty())
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

} // namespace korvo::ui::qt
