// What every SQL-callable routine of the server shares: the session behind the call, the
// arguments as C++ values, and one place that turns an exception into the call's error result
// (an exception must never cross SQLite's C frames).
#pragma once

#include "server/ServerError.h"
#include "server/SessionContext.h"

#include <sqlite3.h>

#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace korvo::server {

inline SessionContext& sessionOf(sqlite3_context* ctx)
{
    return *static_cast<SessionContext*>(sqlite3_user_data(ctx));
}

// The argument as text; nothing for NULL.
inline std::optional<std::string> textArg(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return std::nullopt;
    const auto* text = sqlite3_value_text(value);
    return std::string(text ? reinterpret_cast<const char*>(text) : "", sqlite3_value_bytes(value));
}

inline void resultText(sqlite3_context* ctx, std::string_view text)
{
    sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

template <typename Body>
void guarded(sqlite3_context* ctx, Body&& body) noexcept
{
    try {
        body();
    } catch (const ServerError& error) {
        sqlite3_result_error(ctx, error.what(), -1);
        if (error.engineCode() != 0)
            sqlite3_result_error_code(ctx, error.engineCode());
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& error) {
        sqlite3_result_error(ctx, error.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "ORA-00600: internal error", -1);
    }
}

} // namespace korvo::server
