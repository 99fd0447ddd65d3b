// Oracle built-ins that SQLite lacks or where it differs: NVL, TO_DATE, SUBSTR, UPPER, LOWER,
// REPLACE. They replace SQLite's own functions of the same name on the server's connections.
#include "server/Statement.h"
#include "server/routines/RoutineSupport.h"
#include "server/routines/Routines.h"
#include "server/text/OracleDate.h"
#include "server/text/Utf8.h"

#include <cmath>

namespace korvo::server {

namespace {

// Oracle keeps no empty text: '' is NULL.
bool isNullOrEmpty(sqlite3_value* value)
{
    // The type is tested before the size, so a zero-length blob does not count as empty.
    return sqlite3_value_type(value) == SQLITE_NULL
        || (sqlite3_value_type(value) == SQLITE_TEXT && sqlite3_value_bytes(value) == 0);
}

void resultTextOrNull(sqlite3_context* ctx, const std::string& text)
{
    if (text.empty())
        sqlite3_result_null(ctx);
    else
        resultText(ctx, text);
}

void nvl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Passes the chosen value on with its own type, so numbers stay numbers; the second argument
    // is returned even if it is NULL itself.
    sqlite3_result_value(ctx, isNullOrEmpty(argv[0]) ? argv[1] : argv[0]);
}

// TO_DATE(text) reads the session's NLS_DATE_FORMAT; TO_DATE(text, format) the format given.
void toDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        if (isNullOrEmpty(argv[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        const std::string text = textArg(argv[0]).value_or("");
        std::string format;
        if (argc > 1) {
            format = textArg(argv[1]).value_or("");
        } else {
            // The result depends on session state here, which is why to_date is not registered as
            // deterministic.
            const auto& nls = sessionOf(ctx).nls;
            const auto found = nls.find("NLS_DATE_FORMAT");
            format = found == nls.end() ? "YYYY-MM-DD HH24:MI:SS" : found->second;
        }
        resultText(ctx, toIsoDate(text, format));
    });
}

// SUBSTR(text, position[, length]) by characters: position 0 counts as 1, a negative position
// counts from the end, a length below 1 gives NULL.
void substr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        // A NULL in whichever argument makes the result NULL; without this test, SQLite would read
        // a NULL position as 0.
        for (int i = 0; i < argc; ++i)
            if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
                sqlite3_result_null(ctx);
                return;
            }
        const std::string text = textArg(argv[0]).value_or("");
        const auto length = static_cast<long long>(utf8Length(text));
        // Truncates toward zero, so 2.9 becomes 2 and -1.5 becomes -1. The value stays a double
        // until its range is checked, because converting an oversized double to an integer is
        // undefined.
        double wantedPosition = std::trunc(sqlite3_value_double(argv[1]));
        if (wantedPosition == 0)
            wantedPosition = 1;
        // For a text of 5 characters, -2 becomes -2 + 6 = 4, the second from the end; -6 becomes 0
        // and fails the range check below.
        if (wantedPosition < 0)
            wantedPosition += static_cast<double>(length) + 1;
        // With an empty text no position fits, so the result is NULL. The negated form also
        // rejects a NaN.
        if (!(wantedPosition >= 1 && wantedPosition <= static_cast<double>(length))) {
            sqlite3_result_null(ctx);
            return;
        }
        const auto position = static_cast<long long>(wantedPosition);
        long long count = length;
        if (argc > 2) {
            const double wanted = std::trunc(sqlite3_value_double(argv[2]));
            if (!(wanted >= 1)) {
                sqlite3_result_null(ctx);
                return;
            }
            // Capped before the conversion, so a huge length cannot overflow.
            count = wanted > static_cast<double>(length) ? length : static_cast<long long>(wanted);
        }
        // The slice starts from zero, hence position - 1. The count may run past the end: position
        // 4 with no length given asks for 5 characters of a 5-character text.
        resultTextOrNull(ctx, utf8Slice(text, static_cast<std::size_t>(position - 1), static_cast<std::size_t>(count)));
    });
}

void upper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        // NULL arrives as an empty optional; an empty text passes through and becomes NULL in
        // resultTextOrNull.
        const auto text = textArg(argv[0]);
        if (!text)
            sqlite3_result_null(ctx);
        else
            resultTextOrNull(ctx, upperUtf8(*text));
    });
}

void lower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto text = textArg(argv[0]);
        if (!text)
            sqlite3_result_null(ctx);
        else
            resultTextOrNull(ctx, lowerUtf8(*text));
    });
}

// REPLACE(text, search[, replacement]): no replacement (or NULL) removes `search`; a NULL or
// empty `search` leaves the text as it is.
void replace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto text = textArg(argv[0]);
        if (!text || text->empty()) {
            sqlite3_result_null(ctx);
            return;
        }
        const auto search = textArg(argv[1]);
        if (!search || search->empty()) {
            resultText(ctx, *text);
            return;
        }
        const std::string replacement = argc > 2 ? textArg(argv[2]).value_or("") : "";
        std::string out;
        std::size_t start = 0;
        // The search resumes behind the match in the source text, so inserted text is not searched
        // again: replacing "aa" with "b" in "aaa" gives "ba". The test above for an empty search
        // guarantees progress.
        for (std::size_t at; (at = text->find(*search, start)) != std::string::npos; start = at + search->size())
            out.append(*text, start, at - start).append(replacement);
        out.append(*text, start);
        // Removing everything, as in REPLACE('aa', 'a'), gives NULL.
        resultTextOrNull(ctx, out);
    });
}

struct Builtin {
    const char* name;
    int argc;
    void (*call)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};

// SQLite selects a function by name and argument count, so a function with an optional argument is
// listed once per count and looks at argc.
constexpr Builtin kBuiltins[] = {
    {"nvl", 2, nvl, true},         {"to_date", 1, toDate, false},   {"to_date", 2, toDate, false},
    {"substr", 2, substr, true},   {"substr", 3, substr, true},     {"upper", 1, upper, true},
    {"lower", 1, lower, true},     {"replace", 2, replace, true},   {"replace", 3, replace, true},
};

} // namespace

void registerOracleBuiltins(sqlite3* db, SessionContext* session)
{
    for (const auto& f : kBuiltins) {
        // SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments and allows the
        // function in indexes. SQLITE_INNOCUOUS keeps it usable from views and triggers when the
        // schema is not trusted.
        const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // The session pointer is attached as user data with no destructor, so the caller keeps
        // ownership and must keep it alive as long as these functions can be called.
        check(db, sqlite3_create_function_v2(db, f.name, f.argc, flags, session, f.call, nullptr, nullptr, nullptr));
    }
}

} // namespace korvo::server
