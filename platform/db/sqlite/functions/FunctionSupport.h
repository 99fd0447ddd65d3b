// What every engine function shares: its arguments as Oracle values (NULL and the empty text
// are the same; numbers read as texts the way the session writes them), its results (an empty
// text is NULL), and one place that turns an exception into the call's error.
#pragma once

#include "platform/db/DateTime.h"
#include "platform/db/sqlite/functions/FunctionError.h"
#include "platform/db/sqlite/functions/NumberText.h"
#include "platform/db/sqlite/functions/OracleSettings.h"

#include <sqlite3.h>

#include <new>
#include <optional>
#include <string>

namespace korvo::db::sqlite::fn {

inline OracleSettings& settingsOf(sqlite3_context* ctx) { return *static_cast<OracleSettings*>(sqlite3_user_data(ctx)); }

bool isNull(sqlite3_value* value);
std::optional<std::string> textArg(sqlite3_context* ctx, sqlite3_value* value);
std::optional<Number> numberArg(sqlite3_context* ctx, sqlite3_value* value);   // ORA-01722 for a text that is not one
std::optional<DateParts> dateArg(sqlite3_value* value);

// Oracle's functions give NULL when an argument is NULL: true, with that result set, when one
// of `values` is missing.
template <typename... Values>
bool nullResult(sqlite3_context* ctx, const Values&... values)
{
    if ((values.has_value() && ...))
        return false;
    sqlite3_result_null(ctx);
    return true;
}

void resultText(sqlite3_context* ctx, const std::string& text);
void resultNumber(sqlite3_context* ctx, const Number& n);
void resultDate(sqlite3_context* ctx, const DateParts& date);

template <typename Body>
void guarded(sqlite3_context* ctx, Body&& body) noexcept
{
    try {
        body();
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& error) {
        sqlite3_result_error(ctx, error.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "ORA-00600: internal error", -1);
    }
}

// Registration tables of the function families.
struct FunctionSpec {
    const char* name;
    int argc;   // -1: any number
    void (*call)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;   // false when it reads the session's settings
};

void registerFunctions(sqlite3* db, OracleSettings* settings, const FunctionSpec* entries, size_t count);
void registerTextFunctions(sqlite3* db, OracleSettings* settings);
void registerNumberFunctions(sqlite3* db, OracleSettings* settings);
void registerDateFunctions(sqlite3* db, OracleSettings* settings);
void registerConversionFunctions(sqlite3* db, OracleSettings* settings);

} // namespace korvo::db::sqlite::fn
