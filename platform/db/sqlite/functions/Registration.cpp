// Registration of the engine functions, their arguments and results, and the session setting
// that ALTER SESSION and the server's NLS package change.
#include "platform/db/Errors.h"
#include "platform/db/sqlite/functions/DateText.h"
#include "platform/db/dialect/FunctionNames.h"
#include "platform/db/sqlite/functions/FunctionSupport.h"
#include "platform/db/sqlite/functions/OracleFunctions.h"

#include <memory>

namespace korvo::db::sqlite::fn {

using namespace dialect::fn;

// Oracle makes no difference between an empty text and NULL, so both count as NULL here. The type
// is read first because asking for the bytes of a number would make SQLite convert it to text.
bool isNull(sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(value) == 0);
}

// Reads an argument as text the way Oracle converts implicitly: a number is written with the
// session's decimal character, so 1.5 becomes "1,5" when that is a comma. An empty text comes back
// as nullopt, like NULL.
std::optional<std::string> textArg(sqlite3_context* ctx, sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return numberText(Number::of(static_cast<std::int64_t>(sqlite3_value_int64(value))), settingsOf(ctx).decimal);
    case SQLITE_FLOAT: return numberText(Number::of(sqlite3_value_double(value)), settingsOf(ctx).decimal);
    default: break;
    }
    // The text must be fetched before its byte count: sqlite3_value_text may convert the value to
    // UTF-8, and the count then belongs to the converted form. The count also keeps any zero byte
    // inside the text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    std::string out(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(value)));
    if (out.empty())
        return std::nullopt;
    return out;
}

// Numbers pass through unconverted, so a 64-bit integer keeps all its digits. A text is parsed
// with the session's decimal character: "1,5" is 1.5 when that is a comma. NULL and empty text
// give nullopt, while a text that is no number raises ORA-01722.
std::optional<Number> numberArg(sqlite3_context* ctx, sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return Number::of(static_cast<std::int64_t>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return Number::of(sqlite3_value_double(value));
    case SQLITE_BLOB: throw FunctionError("ORA-00932: inconsistent datatypes: expected NUMBER got BLOB");
    default: break;
    }
    const auto text = textArg(ctx, value);
    if (!text)
        return std::nullopt;
    const auto n = parseNumber(*text, settingsOf(ctx).decimal);
    if (!n)
        throw FunctionError("ORA-01722: invalid number");
    return n;
}

// Dates travel through the engine as ISO text, so a number is refused rather than read as a day
// count. The session's date format plays no part here.
std::optional<DateParts> dateArg(sqlite3_value* value)
{
    if (isNull(value))
        return std::nullopt;
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        throw FunctionError("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const auto parts = isoParts(std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(value))));
    if (!parts)
        throw FunctionError("ORA-01861: literal does not match format string");
    return parts;
}

// Every text result that goes through here follows Oracle's rule that an empty text is NULL.
// SQLITE_TRANSIENT makes SQLite copy the bytes, which it needs because callers pass temporaries
// and locals that are gone when the function returns.
void resultText(sqlite3_context* ctx, const std::string& text)
{
    if (text.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* ctx, const Number& n)
{
    // An integer is returned as one, because a double would round values beyond 2^53, such as
    // 9007199254740993.
    if (n.isInteger)
        sqlite3_result_int64(ctx, n.integer);
    else
        sqlite3_result_double(ctx, n.real);
}

// Writes the ISO form that dateArg reads, so one date function's result can be another's argument.
void resultDate(sqlite3_context* ctx, const DateParts& date) { resultText(ctx, isoText(date)); }

// SQLite tells functions apart by name and argument count, so a function with optional arguments
// has one entry for each count. The entries borrow `settings` and pass no destructor;
// kSetParameter's registration owns it.
void registerFunctions(sqlite3* db, OracleSettings* settings, const FunctionSpec* entries, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const FunctionSpec& f = entries[i];
        // SQLITE_DETERMINISTIC lets SQLite compute a call with constant arguments once per
        // statement and use the function in indexes, so it is set only where the entry asks for
        // it.
        const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(db, f.name, f.argc, flags, settings, f.call, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw EDatabaseError(rc, sqlite3_errmsg(db), {});
    }
}

namespace {

// Runs as an SQL function so that it reaches the settings through its context, the same object
// that the other functions read. The change therefore holds from the next call on.
void setParameter(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto name = textArg(ctx, argv[0]);
        const auto value = textArg(ctx, argv[1]);
        if (!name || !value)
            throw FunctionError("ORA-02248: invalid option for ALTER SESSION");
        settingsOf(ctx).set(*name, *value);
        sqlite3_result_null(ctx);
    });
}

} // namespace

// kSetParameter goes first because its registration takes over the settings; the four groups after
// it only borrow the pointer. The returned pointer is borrowed too, and must not be deleted by the
// caller.
OracleSettings* registerOracleFunctions(sqlite3* db)
{
    auto owned = std::make_unique<OracleSettings>();
    OracleSettings* settings = owned.get();
    // The connection owns the settings from here: SQLite deletes them with this function (when
    // the connection closes or the functions are registered again), or at once on failure.
    const int rc = sqlite3_create_function_v2(db, kSetParameter, 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, owned.release(),
                                              setParameter, nullptr, nullptr,
                                              [](void* p) { delete static_cast<OracleSettings*>(p); });
    if (rc != SQLITE_OK)
        throw EDatabaseError(rc, sqlite3_errmsg(db), {});
    registerTextFunctions(db, settings);
    registerNumberFunctions(db, settings);
    registerDateFunctions(db, settings);
    registerConversionFunctions(db, settings);
    return settings;
}

} // namespace korvo::db::sqlite::fn

namespace korvo::db::sqlite {

// Goes through SQL because the settings hang on the connection's registered function, so
// registerOracleFunctions must have run on `db` before. Name and value are bound as parameters, so
// quotes in them need no escaping.
void setSessionParameter(sqlite3* db, const std::string& name, const std::string& value)
{
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = std::string("SELECT ") + fn::kSetParameter + "(?1, ?2)";
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    // Finalizes the statement on each way out. On an error the message is read while building the
    // exception, before the statement is finalized.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, sqlite3_finalize);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
    }
    // The SELECT yields one row, so SQLITE_ROW is the usual success. Other codes, from the prepare
    // or from the function itself, become the exception.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw EDatabaseError(rc, sqlite3_errmsg(db), {});
}

} // namespace korvo::db::sqlite
