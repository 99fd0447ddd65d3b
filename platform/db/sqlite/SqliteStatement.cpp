#include "platform/db/sqlite/SqliteStatement.h"

#include "platform/db/Errors.h"
#include "platform/db/OracleSql.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/TextUtil.h"
#include "platform/db/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <cstdlib>

namespace korvo::db::sqlite {
namespace {

bool contains(const std::string& upperText, const char* word) { return upperText.find(word) != std::string::npos; }

// The field class of a declared column type.
DataType classOfDeclared(const std::string& declared, bool numbersAsFloat)
{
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

// VARCHAR2(40) -> 40.
int declaredSize(const std::string& declared)
{
    const size_t open = declared.find('(');
    return open == std::string::npos ? 0 : std::atoi(declared.c_str() + open + 1);
}

bool blankSql(const std::string& tail)
{
    for (const Token& t : tokenizeSql(tail))
        if (t.significant() && !t.isSymbol(";"))
            return false;
    return true;
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string oracleSql, Translation translation, const EngineQuirks& quirks)
    : db_(db), oracleSql_(std::move(oracleSql)), translation_(std::move(translation)), quirks_(quirks)
{
    try {
        prepareAll();
    } catch (...) {
        // No destructor runs for a statement that failed to come into being.
        for (sqlite3_stmt* s : statements_)
            sqlite3_finalize(s);
        throw;
    }
}

SqliteStatement::~SqliteStatement()
{
    endBlock(true);
    for (sqlite3_stmt* s : statements_)
        sqlite3_finalize(s);
}

void SqliteStatement::prepareAll()
{
    for (const std::string& text : translation_.statements) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &stmt, &tail);
        if (rc != SQLITE_OK)
            throwEngineError(db_, rc, oracleSql_);
        if (tail && !blankSql(tail)) {
            sqlite3_finalize(stmt);
            throw EDatabaseError("Only one statement can run at a time: " + oracle::scrubSecrets(oracleSql_));
        }
        if (stmt)   // a statement of comments only gives none
            statements_.push_back(stmt);
    }
    if (!statements_.empty()) {
        sqlite3_stmt* last = statements_.back();
        for (int i = 0; i < sqlite3_column_count(last); ++i) {
            const char* decl = sqlite3_column_decltype(last, i);
            DataType type = classOfDeclared(decl ? decl : "", quirks_.numbersAsFloat);
            const char* name = sqlite3_column_name(last, i);
            if (type == DataType::Unknown && name && translation_.dateColumns.count(name))
                type = DataType::DateTime;
            if (translation_.selectsRowid && name && equalsNoCase(name, "ROWID"))
                type = rowidClass(last, i);
            types_.push_back(type);
        }
    }
}

// A row address is exact: a whole number whatever the engine's number quirks. Only a table has
// one; through a view or an expression SQLite would give a silent null that finds no row.
DataType SqliteStatement::rowidClass(sqlite3_stmt* stmt, int index) const
{
    if (!sqlite3_column_table_name(stmt, index))
        throw EDatabaseError(SQLITE_ERROR,
                             "ORA-01445: cannot select ROWID from a view or an expression: ROWID is only "
                             "available from a table",
                             oracle::scrubSecrets(oracleSql_));
    return DataType::Integer;
}

int SqliteStatement::columnCount() const
{
    return statements_.empty() ? 0 : sqlite3_column_count(statements_.back());
}

ColumnInfo SqliteStatement::column(int index) const
{
    sqlite3_stmt* last = statements_.back();
    ColumnInfo info;
    const char* name = sqlite3_column_name(last, index);
    info.name = resultName(name ? name : "", translation_);
    const char* decl = sqlite3_column_decltype(last, index);
    info.declaredType = decl ? decl : "";
    info.type = types_[static_cast<size_t>(index)];
    if (info.type == DataType::Unknown && static_cast<size_t>(index) < firstRowTypes_.size()) {
        switch (firstRowTypes_[static_cast<size_t>(index)]) {
        case SQLITE_INTEGER: info.type = quirks_.numbersAsFloat ? DataType::Float : DataType::Integer; break;
        case SQLITE_FLOAT: info.type = DataType::Float; break;
        case SQLITE_BLOB: info.type = DataType::Blob; break;
        default: break;
        }
    }
    if (info.type == DataType::String)
        info.size = declaredSize(info.declaredType);
    return info;
}

void SqliteStatement::bind(const std::vector<Variant>& values)
{
    for (sqlite3_stmt* stmt : statements_) {
        const int count = sqlite3_bind_parameter_count(stmt);
        for (int i = 1; i <= count; ++i) {
            const Variant& v = static_cast<size_t>(i) <= values.size() ? values[static_cast<size_t>(i - 1)] : Variant();
            int rc = SQLITE_OK;
            switch (v.type()) {
            case VariantType::Null: rc = sqlite3_bind_null(stmt, i); break;
            case VariantType::Integer: rc = sqlite3_bind_int64(stmt, i, v.asInteger()); break;
            case VariantType::Float: rc = sqlite3_bind_double(stmt, i, v.asFloat()); break;
            case VariantType::Text:
                if (v.text().empty() && quirks_.emptyTextIsNull) {
                    rc = sqlite3_bind_null(stmt, i);
                    break;
                }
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
    if (done_ || statements_.empty())
        return false;
    try {
        return stepRows();
    } catch (...) {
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
            const int rc = sqlite3_exec(db_, "SAVEPOINT korvo_block", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                throwEngineError(db_, rc, oracleSql_);
            blockOpen_ = true;
        }
        for (size_t i = 0; i + 1 < statements_.size(); ++i)
            while (stepOne(statements_[i])) {
            }
    }
    sqlite3_stmt* last = statements_.back();
    if (!stepOne(last)) {
        done_ = true;
        endBlock(true);
        return false;
    }
    if (firstRowTypes_.empty())
        for (int i = 0; i < sqlite3_column_count(last); ++i)
            firstRowTypes_.push_back(sqlite3_column_type(last, i));
    return true;
}

void SqliteStatement::endBlock(bool keep)
{
    if (!blockOpen_)
        return;
    blockOpen_ = false;
    for (sqlite3_stmt* s : statements_)
        sqlite3_reset(s);
    if (!keep)
        sqlite3_exec(db_, "ROLLBACK TO korvo_block", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "RELEASE korvo_block", nullptr, nullptr, nullptr);
}

Variant SqliteStatement::readValue(int index, DataType type) const
{
    sqlite3_stmt* s = statements_.back();
    const int storage = sqlite3_column_type(s, index);
    if (storage == SQLITE_NULL)
        return Variant();
    if (storage == SQLITE_BLOB) {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, index));
        return Variant(Blob(p, p + sqlite3_column_bytes(s, index)));
    }
    const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    auto view = [&] {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
        return std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(s, index)));
    };
    auto text = [&] { return std::string(view()); };
    switch (type) {
    case DataType::DateTime:
        if (number)
            return Variant(DateTime{sqlite3_column_double(s, index)});
        if (auto dt = parseIsoText(view()))
            return Variant(*dt);
        return Variant(text());
    case DataType::String:
    case DataType::Memo: return Variant(text());
    default: break;
    }
    if (storage == SQLITE_INTEGER && (type == DataType::Integer || !quirks_.numbersAsFloat))
        return Variant(static_cast<std::int64_t>(sqlite3_column_int64(s, index)));
    if (number)
        return Variant(sqlite3_column_double(s, index));
    return Variant(text());
}

void SqliteStatement::readRow(std::vector<Variant>& row)
{
    row.resize(static_cast<size_t>(columnCount()));
    readRowInto(row.data());
}

void SqliteStatement::readRowInto(Variant* row)
{
    const int n = columnCount();
    for (int i = 0; i < n; ++i)
        row[i] = readValue(i, types_[static_cast<size_t>(i)]);
}

} // namespace korvo::db::sqlite
