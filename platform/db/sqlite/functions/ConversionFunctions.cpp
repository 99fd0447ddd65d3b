// Conversions and operators: TO_NUMBER, TO_CHAR, TO_DATE, ||, /, NVL, the length of a text
// column, and the value of a scalar subquery.
#include "platform/db/Utf8Text.h"
#include "platform/db/sqlite/functions/DateText.h"
#include "platform/db/dialect/FunctionNames.h"
#include "platform/db/sqlite/functions/FunctionSupport.h"

namespace korvo::db::sqlite::fn {

using namespace dialect::fn;
namespace {

// Registered for one and two arguments, so argv[1] may be read only when argc is above 1. A NULL
// value or a NULL format gives NULL.
void toNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) {
            sqlite3_result_null(ctx);
            return;
        }
        const int type = sqlite3_value_type(argv[0]);
        // A value that is already a number ignores the format; only text is parsed with it. The
        // null test above is what lets the arguments be dereferenced unchecked.
        if (argc == 1 || type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            resultNumber(ctx, *numberArg(ctx, argv[0]));
            return;
        }
        const OracleSettings& s = settingsOf(ctx);
        resultNumber(ctx, parseFormattedNumber(*textArg(ctx, argv[0]), *textArg(ctx, argv[1]), s.decimal, s.group));
    });
}

void numberText(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto n = numberArg(ctx, argv[0]);
        // The empty string marks a call without a format and is still a value, so it is not taken
        // for a NULL format, which makes the result NULL. The numberText called below is another
        // overload, chosen by its arguments.
        const auto format = argc > 1 ? textArg(ctx, argv[1]) : std::optional<std::string>("");   // "": none
        if (nullResult(ctx, n, format))
            return;
        const OracleSettings& s = settingsOf(ctx);
        resultText(ctx, format->empty() ? numberText(*n, s.decimal) : formatNumber(*n, *format, s.decimal, s.group));
    });
}

void dateText(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const OracleSettings& s = settingsOf(ctx);
        const auto date = dateArg(argv[0]);
        // One argument means the format from the settings, looked up on each call.
        const auto format = argc > 1 ? textArg(ctx, argv[1]) : s.dateFormat;
        if (nullResult(ctx, date, format))
            return;
        resultText(ctx, formatDate(*date, *format, s.portuguese));
    });
}

void toDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const OracleSettings& s = settingsOf(ctx);
        const auto text = textArg(ctx, argv[0]);
        const auto format = argc > 1 ? textArg(ctx, argv[1]) : s.dateFormat;
        if (nullResult(ctx, text, format))
            return;
        resultDate(ctx, parseDate(*text, *format, s.portuguese));
    });
}

// a || b || ...: a NULL adds nothing; an empty result is NULL.
void concat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // SQLite's own || gives NULL as soon as one side is NULL; here 'a', NULL, 'b' gives 'ab'.
    guarded(ctx, [&] {
        std::string out;
        for (int i = 0; i < argc; ++i)
            if (const auto text = textArg(ctx, argv[i]))
                out += *text;
        resultText(ctx, out);
    });
}

void divide(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto a = numberArg(ctx, argv[0]);
        const auto b = numberArg(ctx, argv[1]);
        if (nullResult(ctx, a, b))
            return;
        // Must come before the remainder below, since an integer % 0 is undefined.
        if (b->value() == 0)
            throw FunctionError("ORA-01476: divisor is equal to zero");
        // Integers that divide evenly stay integers: 6 / 3 is 2, while 7 / 2 goes on to floating
        // point and gives 3.5, where SQLite's own / would cut it to 3. A divisor of -1 also goes
        // there, because the smallest 64-bit integer divided by -1 overflows.
        if (a->isInteger && b->isInteger && b->integer != -1 && a->integer % b->integer == 0) {
            resultNumber(ctx, Number::of(a->integer / b->integer));
            return;
        }
        resultNumber(ctx, Number::of(a->value() / b->value()));
    });
}

void nvl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Passes the chosen argument on as it is, with its type.
    sqlite3_result_value(ctx, isNull(argv[0]) ? argv[1] : argv[0]);
}

// The value written into a text column of `max` characters: ORA-12899 when it is longer.
void checkSize(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto text = textArg(ctx, argv[0]);
        const long long max = sqlite3_value_int64(argv[1]);
        if (text) {
            // Counts characters, not bytes: "ação" is 4 characters in 6 bytes and fits a maximum
            // of 4. The text serves only for measuring; the value itself is passed on with its own
            // type.
            const auto actual = static_cast<long long>(utf8Length(*text));
            if (actual > max)
                throw FunctionError("ORA-12899: value too large for column " + textArg(ctx, argv[2]).value_or("")
                                    + " (actual: " + std::to_string(actual) + ", maximum: " + std::to_string(max) + ")");
        }
        if (isNull(argv[0]))
            sqlite3_result_null(ctx);
        else
            sqlite3_result_value(ctx, argv[0]);
    });
}

// The aggregate behind a scalar subquery: its one value, NULL without rows, ORA-01427 with more.
struct SingleRow {
    // SQLite hands this memory out filled with zeros and runs no constructor, so it must stay
    // plain data whose zero state means no row yet.
    sqlite3_value* value;
    bool seen;
};

void singleRowStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* state = static_cast<SingleRow*>(sqlite3_aggregate_context(ctx, sizeof(SingleRow)));
    if (!state) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // The flag, not the value, tells that a row came: a first row holding NULL still makes a
    // second one an error.
    if (state->seen) {
        sqlite3_result_error(ctx, "ORA-01427: single-row subquery returns more than one row", -1);
        return;
    }
    state->seen = true;
    // argv is valid only during this call, so the value is copied and kept until the final step.
    state->value = sqlite3_value_dup(argv[0]);
}

void singleRowFinal(sqlite3_context* ctx)
{
    // Size 0 asks for existing state without allocating any. It is null when no step ran, that is,
    // when the subquery had no rows.
    auto* state = static_cast<SingleRow*>(sqlite3_aggregate_context(ctx, 0));
    if (!state || !state->value) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLite copies the value into the result, so it can be freed afterwards, but not before.
    sqlite3_result_value(ctx, state->value);
    sqlite3_value_free(state->value);
}

// Each argument count is an entry of its own, and the argc tests above rely on these counts; -1
// accepts any number.
constexpr FunctionSpec kFunctions[] = {
    {kToNumber, 1, toNumber, false},     {kToNumber, 2, toNumber, false},  {kNumberText, 1, numberText, false},
    {kNumberText, 2, numberText, false}, {kDateText, 1, dateText, false},  {kDateText, 2, dateText, false},
    {kToDate, 1, toDate, false},         {kToDate, 2, toDate, false},      {kConcat, -1, concat, false},
    {kDivide, 2, divide, false},         {kNvl, 2, nvl, true},             {kCheckSize, 3, checkSize, false},
};

} // namespace

void registerConversionFunctions(sqlite3* db, OracleSettings* settings)
{
    registerFunctions(db, settings, kFunctions, std::size(kFunctions));
    // Registered apart from the table because an aggregate needs a step and a final function. No
    // destructor is passed for the settings, so SQLite never frees them: they must outlive the
    // functions.
    const int rc = sqlite3_create_function_v2(db, kSingleRow, 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, settings, nullptr,
                                              singleRowStep, singleRowFinal, nullptr);
    if (rc != SQLITE_OK)
        throw FunctionError(sqlite3_errmsg(db));
}

} // namespace korvo::db::sqlite::fn
