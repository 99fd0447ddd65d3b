/*
 * Prepares the translated statements, binds values, runs them and reads the rows of the last one.
 * Construction prepares everything and describes the columns; values are bound before the first
 * step, which runs the leading statements to their end and then fetches from the last. Each row
 * has to be read before the next step. Several statements run inside one savepoint, released at
 * the end and rolled back on failure. The handle and the settings are borrowed and must outlive
 * their use here.
 */
#include "platform/db/sqlite/SqliteStatement.h"

#include "platform/db/Errors.h"
#include "platform/db/OracleSql.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/TextUtil.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/db/sqlite/functions/DateText.h"
#include "platform/db/sqlite/functions/FunctionError.h"
#include "platform/db/sqlite/functions/NumberText.h"

#include <sqlite3.h>

#include <cstdlib>

namespace korvo::db::sqlite {
namespace {

using dialect::SqlKind;

bool contains(const std::string& upperText, const char* word) { return upperText.find(word) != std::string::npos; }

// The field class of a declared column type.
DataType classOfDeclared(const std::string& declared, bool numbersAsFloat)
{
    // The words are looked for anywhere in the type and the first hit wins, so their order
    // matters. "VARCHAR2(40)" passes the LOB and date tests and becomes String by CHAR; "INTEGER"
    // becomes Float while numbers read as floats. An empty type stays Unknown, which column() may
    // settle from the first row.
    const std::string t = toUpper(declared);
    if (t.empty())
        return DataType::Unknown;
    if (contains(t, "CLOB"))
        return DataType::Memo;
    if (contains(t, "BLOB"))
        return DataType::Blob;
    if (contains(t, "DATE") || contains(t, "TIMESTAMP"))
        return DataType::DateTime;
    if (contains(t, "CHAR") || contains(t, "TEXT"))
        return DataType::String;
    if (contains(t, "INT"))
        return numbersAsFloat ? DataType::Float : DataType::Integer;
    if (contains(t, "NUM") || contains(t, "REAL") || contains(t, "FLOA") || contains(t, "DOUB") || contains(t, "DEC"))
        return DataType::Float;
    return DataType::String;
}

// The field class of an expression's Oracle type.
DataType classOf(const dialect::SqlType& type)
{
    switch (type.kind) {
    case SqlKind::Text:
    case SqlKind::Null: return DataType::String;
    // An expression's number is classed as Float even with integers enabled; readValue then still
    // gives whole values as integers.
    case SqlKind::Number: return DataType::Float;
    case SqlKind::Date: return DataType::DateTime;
    case SqlKind::Clob: return DataType::Memo;
    case SqlKind::Blob: return DataType::Blob;
    case SqlKind::RowId: return DataType::Integer;   // exact, whatever the number quirks
    case SqlKind::Unknown: break;
    }
    return DataType::Unknown;
}

// VARCHAR2(40) -> 40.
int declaredSize(const std::string& declared)
{
    const size_t open = declared.find('(');
    // The conversion stops at the first character that is no digit, so "VARCHAR2(40 CHAR)" also
    // gives 40. A type without parentheses has size 0.
    return open == std::string::npos ? 0 : std::atoi(declared.c_str() + open + 1);
}

bool blankSql(const std::string& tail)
{
    // A closing semicolon or other insignificant rest does not count as a second statement.
    for (const Token& t : tokenizeSql(tail))
        if (t.significant() && !t.isSymbol(";"))
            return false;
    return true;
}

// Integers beyond 2^53 lose digits as doubles: they stay integers whatever the field class.
constexpr std::int64_t kExactInDouble = std::int64_t{1} << 53;

} // namespace

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqliteStatement::SqliteStatement(sqlite3* db, std::string oracleSql, Translation translation, const EngineQuirks& quirks,
                                 const fn::OracleSettings& settings)
    : db_(db), oracleSql_(std::move(oracleSql)), translation_(std::move(translation)), quirks_(quirks),
      settings_(settings)
{
    // The columns are read from the last prepared statement, so preparing comes first.
    prepareAll();
    describeColumns();
}

// A block abandoned before its last row keeps the work done so far, and its savepoint is released.
SqliteStatement::~SqliteStatement() { endBlock(true); }

void SqliteStatement::prepareAll()
{
    for (const std::string& text : translation_.statements) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &raw, &tail);
        // Owned from here on, so the throw for leftover text below finalizes it.
        Prepared stmt(raw);
        if (rc != SQLITE_OK)
            throwEngineError(db_, rc, oracleSql_);
        // The engine compiles only up to the end of the first statement and points at the rest,
        // which would otherwise be dropped silently.
        if (tail && !blankSql(tail))
            throw EDatabaseError("Only one statement can run at a time: " + oracle::scrubSecrets(oracleSql_));
        if (stmt)   // a statement of comments only gives none
            statements_.push_back(std::move(stmt));
    }
}

void SqliteStatement::describeColumns()
{
    if (statements_.empty())
        return;
    sqlite3_stmt* last = statements_.back().get();
    const int count = sqlite3_column_count(last);
    // The analyzer's columns count only when they are as many as the engine's. Otherwise, as when
    // the analysis gives none, names and declared types come from the engine.
    const bool described = translation_.columns.size() == static_cast<size_t>(count);
    for (int i = 0; i < count; ++i) {
        ColumnInfo info;
        if (described) {
            const dialect::ResultColumn& c = translation_.columns[static_cast<size_t>(i)];
            info.name = c.name;
            info.declaredType = c.declaredType;
            info.type = c.declaredType.empty() ? classOf(c.type) : classOfDeclared(c.declaredType, quirks_.numbersAsFloat);
            if (info.type == DataType::String)
                info.size = c.declaredType.empty() ? c.type.size : declaredSize(c.declaredType);
        } else {
            const char* name = sqlite3_column_name(last, i);
            const char* decl = sqlite3_column_decltype(last, i);
            info.name = toUpper(name ? name : "");
            info.declaredType = decl ? decl : "";
            info.type = classOfDeclared(info.declaredType, quirks_.numbersAsFloat);
            if (info.type == DataType::String)
                info.size = declaredSize(info.declaredType);
        }
        columns_.push_back(std::move(info));
    }
}

int SqliteStatement::columnCount() const { return static_cast<int>(columns_.size()); }

ColumnInfo SqliteStatement::column(int index) const
{
    // Works on a copy: an Unknown class is settled from the storage of the first row once step has
    // fetched one. A text or null there leaves it Unknown, so the answer can differ before and
    // after the first step.
    ColumnInfo info = columns_[static_cast<size_t>(index)];
    if (info.type == DataType::Unknown && static_cast<size_t>(index) < firstRowTypes_.size()) {
        switch (firstRowTypes_[static_cast<size_t>(index)]) {
        case SQLITE_INTEGER: info.type = quirks_.numbersAsFloat ? DataType::Float : DataType::Integer; break;
        case SQLITE_FLOAT: info.type = DataType::Float; break;
        case SQLITE_BLOB: info.type = DataType::Blob; break;
        default: break;
        }
    }
    return info;
}

// A value as the parameter's place in the statement wants it, converted as the server
// converts a bound value: a text meeting a date is read in the session's date format, a number
// meeting a text is written as the session writes numbers.
Variant SqliteStatement::bindable(const Variant& value, const dialect::SqlType& expected) const
{
    const VariantType type = value.type();
    // Empty text turns into null here whatever the quirk says; bind handles it earlier when
    // emptyTextIsNull is off.
    if (type == VariantType::Null || (type == VariantType::Text && value.text().empty()))
        return Variant();
    auto inconsistent = [](const char* want, const char* got) {
        throw fn::FunctionError(std::string("ORA-00932: inconsistent datatypes: expected ") + want + " got " + got);
    };
    switch (expected.kind) {
    case SqlKind::Date:
        if (type == VariantType::DateTime) {
            DateParts p = decodeDateTime(value.asDateTime());
            // An Oracle DATE holds whole seconds, so 10:15:30.250 is bound as 10:15:30; a kept
            // fraction would spoil comparisons for equality.
            p.millisecond = 0;
            return Variant(fn::isoText(p));
        }
        if (type == VariantType::Text)
            return Variant(fn::isoText(fn::parseDate(value.text(), settings_.dateFormat, settings_.portuguese)));
        if (value.isNumeric())
            inconsistent("DATE", "NUMBER");
        break;
    case SqlKind::Number:
        if (type == VariantType::Text) {
            const auto n = fn::parseNumber(value.text(), settings_.decimal);
            if (!n)
                throw fn::FunctionError("ORA-01722: invalid number");
            // A whole number binds as an integer, so that a long one keeps digits a double would
            // lose.
            return n->isInteger ? Variant(n->integer) : Variant(n->real);
        }
        if (type == VariantType::DateTime)
            inconsistent("NUMBER", "DATE");
        break;
    case SqlKind::Text:
        if (type == VariantType::Integer)
            return Variant(fn::numberText(fn::Number::of(value.asInteger()), settings_.decimal));
        if (type == VariantType::Float)
            return Variant(fn::numberText(fn::Number::of(value.asFloat()), settings_.decimal));
        if (type == VariantType::DateTime)
            return Variant(fn::formatDate(decodeDateTime(value.asDateTime()), settings_.dateFormat, settings_.portuguese));
        break;
    default: break;
    }
    // Reached by a date whose place has no rule above, such as one of Unknown type; it goes as ISO
    // text. Other values pass unchanged.
    if (type == VariantType::DateTime)
        return Variant(toIsoText(value.asDateTime()));
    return value;
}

// Has to come before the first step, because the engine refuses to bind a statement that was
// stepped and not reset.
void SqliteStatement::bind(const std::vector<Variant>& values)
{
    for (const Prepared& prepared : statements_) {
        sqlite3_stmt* stmt = prepared.get();
        // This is the highest parameter number, not how many are used. In a block whose second
        // statement uses only ?3 the count is 3, so positions 1 to 3 are bound and each statement
        // can take the same list.
        const int count = sqlite3_bind_parameter_count(stmt);
        for (int i = 1; i <= count; ++i) {
            const auto position = static_cast<size_t>(i - 1);
            // Engine positions start at 1 and the vector at 0. A position beyond the values given
            // binds null.
            Variant v = position < values.size() ? values[position] : Variant();
            if (!quirks_.emptyTextIsNull && v.type() == VariantType::Text && v.text().empty()) {
                sqlite3_bind_text(stmt, i, "", 0, SQLITE_STATIC);
                continue;
            }
            try {
                v = bindable(v, position < translation_.params.size() ? translation_.params[position] : dialect::SqlType{});
            } catch (const fn::FunctionError& error) {
                throw EDatabaseError(SQLITE_ERROR, error.what(), oracle::scrubSecrets(oracleSql_));
            }
            int rc = SQLITE_OK;
            switch (v.type()) {
            case VariantType::Null: rc = sqlite3_bind_null(stmt, i); break;
            case VariantType::Integer: rc = sqlite3_bind_int64(stmt, i, v.asInteger()); break;
            case VariantType::Float: rc = sqlite3_bind_double(stmt, i, v.asFloat()); break;
            case VariantType::Text:
                // The engine must copy the bytes, since v ends with this turn of the loop.
                rc = sqlite3_bind_text64(stmt, i, v.text().data(), v.text().size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            case VariantType::DateTime: {
                const std::string iso = toIsoText(v.asDateTime());
                rc = sqlite3_bind_text64(stmt, i, iso.data(), iso.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            case VariantType::Blob: {
                const Blob b = v.asBlob();
                rc = sqlite3_bind_blob64(stmt, i, b.data(), b.size(), SQLITE_TRANSIENT);
                break;
            }
            }
            if (rc != SQLITE_OK)
                throwEngineError(db_, rc, oracleSql_);
        }
    }
}

bool SqliteStatement::stepOne(sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE) {
        changes_ += sqlite3_changes64(db_);
        return false;
    }
    throwEngineError(db_, rc, oracleSql_);
}

bool SqliteStatement::step()
{
    // A finished statement must not be stepped again, because the engine would start it over. A
    // text of comments only has nothing to run.
    if (done_ || statements_.empty())
        return false;
    try {
        return stepRows();
    } catch (...) {
        // The exception already carries its own copy of the engine's message, so the rollback
        // cannot overwrite it.
        endBlock(false);
        throw;
    }
}

bool SqliteStatement::stepRows()
{
    if (!started_) {
        started_ = true;
        // A block's statements run one after another; a failure undoes the whole block.
        if (statements_.size() > 1) {
            // Outside a transaction this savepoint opens one, and releasing it commits. Inside one
            // it nests, and the outer transaction still decides.
            const int rc = sqlite3_exec(db_, "SAVEPOINT korvo_block", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                throwEngineError(db_, rc, oracleSql_);
            // Set only once the savepoint exists, so that endBlock never releases one that failed
            // to open.
            blockOpen_ = true;
        }
        // Rows of the leading statements are stepped over and dropped; the caller sees those of
        // the last one.
        for (size_t i = 0; i + 1 < statements_.size(); ++i)
            while (stepOne(statements_[i].get())) {
            }
    }
    sqlite3_stmt* last = statements_.back().get();
    if (!stepOne(last)) {
        done_ = true;
        // The block is closed as soon as the rows run out, without waiting for this object to be
        // destroyed.
        endBlock(true);
        return false;
    }
    // Noted once, before a read can convert a value, because the engine's storage class is
    // dependable only until then.
    if (firstRowTypes_.empty())
        for (int i = 0; i < sqlite3_column_count(last); ++i)
            firstRowTypes_.push_back(sqlite3_column_type(last, i));
    return true;
}

void SqliteStatement::endBlock(bool keep)
{
    if (!blockOpen_)
        return;
    // Cleared first, so that the destructor does not release the savepoint a second time.
    blockOpen_ = false;
    // The engine refuses to release a savepoint while a write is still in progress, so the
    // statements are reset before it.
    for (const Prepared& s : statements_)
        sqlite3_reset(s.get());
    // Going back leaves the savepoint itself open, so the release below is needed after a failure
    // too.
    if (!keep)
        sqlite3_exec(db_, "ROLLBACK TO korvo_block", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "RELEASE korvo_block", nullptr, nullptr, nullptr);
}

Variant SqliteStatement::readValue(int index, DataType type) const
{
    sqlite3_stmt* s = statements_.back().get();
    // Asked before the text and number calls below, which may convert the value in place.
    const int storage = sqlite3_column_type(s, index);
    if (storage == SQLITE_NULL)
        return Variant();
    if (storage == SQLITE_BLOB) {
        // An empty blob comes as a null pointer with 0 bytes and gives an empty Blob, not a null
        // value.
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, index));
        return Variant(Blob(p, p + sqlite3_column_bytes(s, index)));
    }
    const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    auto view = [&] {
        // The text is fetched before its length, since fetching may convert the value and the
        // length must be that of the result. The view lasts only until the next conversion or
        // step, so text() copies it.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
        return std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(s, index)));
    };
    auto text = [&] { return std::string(view()); };
    switch (type) {
    case DataType::DateTime:
        // A number in a date column is taken directly as the DateTime's value.
        if (number)
            return Variant(DateTime{sqlite3_column_double(s, index)});
        if (auto dt = parseIsoText(view()))
            return Variant(*dt);
        // Text that is no ISO date is handed over as it is instead of failing the row.
        return Variant(text());
    case DataType::String:
    case DataType::Memo: return Variant(text());
    default: break;
    }
    if (storage == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_column_int64(s, index);
        // Past 2^53 the value stays an integer even in a Float column: 9007199254740993 would come
        // back from a double as 9007199254740992. Exactly 2^53 still goes as a double.
        if (type == DataType::Integer || !quirks_.numbersAsFloat || v > kExactInDouble || v < -kExactInDouble)
            return Variant(v);
    }
    if (number)
        return Variant(sqlite3_column_double(s, index));
    return Variant(text());
}

void SqliteStatement::readRow(std::vector<Variant>& row)
{
    row.resize(static_cast<size_t>(columnCount()));
    readRowInto(row.data());
}

// The caller's array must have room for columnCount() values, and the last step must have returned
// true.
void SqliteStatement::readRowInto(Variant* row)
{
    const int n = columnCount();
    // The stored class is used, not the one column() settles, so an Unknown column follows the
    // storage of each value.
    for (int i = 0; i < n; ++i)
        row[i] = readValue(i, columns_[static_cast<size_t>(i)].type);
}

} // namespace korvo::db::sqlite
