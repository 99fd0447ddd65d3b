/*
 * Puts a recording layer between the module under test and the embedded server, and takes the
 * place of the window system. The wrapped connection and statements pass calls on while noting the
 * SQL, or fail a statement that matches failOn. SetUp starts the session, opens the recorded
 * connection, gives its handle to the data module and installs the message window, then empties
 * the log so that a test sees only its own statements. TearDown works in reverse: it deletes rows
 * while the connection is open and frees the windows before the session ends.
 */
#include "tests/errors/ErrorsFixture.h"

#include "platform/db/Driver.h"
#include "platform/db/Query.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Printable.h"
#include "platform/ui/Application.h"

namespace korvo::formulas::test {

namespace {

// Names {"1"} with the value 7 give "SQL [1=7]". The loop stops at the shorter list, so a
// statement with names that is stepped without binding is written as "SQL []".
std::string withParams(const std::string& sql, const std::vector<std::string>& names,
                       const std::vector<db::Variant>& values)
{
    if (names.empty())
        return sql;
    std::string text = sql + " [";
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        text += (i ? ", " : "") + names[i] + "=" + values[i].asText();
    return text + "]";
}

class RecordingStatement : public db::DriverStatement {
public:
    RecordingStatement(std::unique_ptr<db::DriverStatement> inner, std::string sql, std::vector<std::string> names)
        : inner_(std::move(inner)), sql_(std::move(sql)), names_(std::move(names))
    {
    }
    int columnCount() const override { return inner_->columnCount(); }
    db::ColumnInfo column(int index) const override { return inner_->column(index); }
    void bind(const std::vector<db::Variant>& values) override
    {
        // Recording comes before the inner call, so a binding that throws still appears in the
        // log; step keeps the same order.
        record(values);
        inner_->bind(values);
    }
    bool step() override
    {
        record({});
        return inner_->step();
    }
    void readRow(std::vector<db::Variant>& row) override { inner_->readRow(row); }
    void readRowInto(db::Variant* row) override { inner_->readRowInto(row); }
    std::int64_t rowsAffected() const override { return inner_->rowsAffected(); }

private:
    // Once per run: at its binding, or at its first step when it has nothing to bind.
    void record(const std::vector<db::Variant>& values)
    {
        if (!logged_)
            statementLog().statements.push_back(withParams(sql_, names_, values));
        logged_ = true;
    }

    std::unique_ptr<db::DriverStatement> inner_;
    std::string sql_;
    std::vector<std::string> names_;
    // Keeps a bind followed by steps from adding a line for each call.
    bool logged_ = false;
};

// Only prepared statements reach the log; transaction and savepoint calls pass straight through
// without an entry.
class RecordingConnection : public db::DriverConnection {
public:
    explicit RecordingConnection(std::unique_ptr<db::DriverConnection> inner) : inner_(std::move(inner)) {}
    std::unique_ptr<db::DriverStatement> prepare(const std::string& sql,
                                                 const std::vector<std::string>& paramNames) override
    {
        const std::string& failOn = statementLog().failOn;
        // The empty check is needed because every string contains the empty string. The match is
        // case-sensitive on the SQL as passed, and a hit throws before the inner connection sees
        // the statement, so the server's data stays unchanged.
        if (!failOn.empty() && sql.find(failOn) != std::string::npos) {
            statementLog().statements.push_back(sql + " (failed)");
            throw db::EDatabaseError(1, "ORA-03113: end-of-file on communication channel", sql);
        }
        return std::make_unique<RecordingStatement>(inner_->prepare(sql, paramNames), sql, paramNames);
    }
    bool inTransaction() const override { return inner_->inTransaction(); }
    void startTransaction() override { inner_->startTransaction(); }
    void commit() override { inner_->commit(); }
    void rollback() override { inner_->rollback(); }
    void beginNested(const std::string& name) override { inner_->beginNested(name); }
    void endNested(const std::string& name, bool keep) override { inner_->endNested(name, keep); }
    void* nativeHandle() const override { return inner_->nativeHandle(); }

private:
    std::unique_ptr<db::DriverConnection> inner_;
};

class RecordingDriver : public db::Driver {
public:
    std::unique_ptr<db::DriverConnection> connect(const std::string&, const db::StringList& params) override
    {
        // The lookup happens at each connect, so "ORACLE" must be registered by then;
        // recordingConnection sees to that by calling seededFolder first.
        return std::make_unique<RecordingConnection>(db::findDriver("ORACLE")->connect("ORACLE", params));
    }
};

std::unique_ptr<db::Database> recordingConnection(const std::string& user)
{
    static const bool registered = [] {
        seededFolder();   // installs the embedded server under "ORACLE"
        db::registerDriver("RECORDING", std::make_shared<RecordingDriver>());
        return true;
    }();
    (void)registered;
    auto database = std::make_unique<db::Database>("RecordingHost");
    database->setDriverName("RECORDING");
    database->params().assign({"SERVER NAME=" + seededFolder().string(), "USER NAME=" + user,
                               "PASSWORD=" + seededConfiguration().userPassword(user)});
    database->open();
    // Role and company are set through the recording driver too, so both statements land in the
    // log that SetUp empties afterwards.
    exec(*database, "SET ROLE KORVO_USER IDENTIFIED BY " + seededConfiguration().rolePassword());
    exec(*database, "BEGIN KORVO.PKG_KORVO.SET_EMPRESA(1); END;");
    return database;
}

} // namespace

StatementLog& statementLog()
{
    // One log serves every connection and test in the process, which is why the fixture clears it
    // at both ends of a test.
    static StatementLog log;
    return log;
}

void WindowDriver::RunModal(ui::Form& form)
{
    shown.push_back("modal " + form.Name());
    const auto action = inside.find(form.Name());
    if (action != inside.end()) {
        // The action is moved out and erased before it runs, so it may show the same form again or
        // register a new action under that name without touching the entry in use.
        auto run = std::move(action->second);
        inside.erase(action);
        run(form);
    }
    // A result set by the action is kept; only a form still without one is closed with Ok.
    if (form.ModalResult() == ui::mr::None)
        form.SetModalResult(ui::mr::Ok);
}

int WindowDriver::ShowMessageBox(const ui::MessageBoxRequest& request)
{
    shown.push_back("box " + request.text);
    return ui::mr::Ok;
}

void WindowDriver::PrintReport(const ui::Printable& document)
{
    // Throws before recording anything, so a failed print leaves neither a "printed" entry nor a
    // dump.
    if (!printFailure.empty())
        throw report::ReportError(printFailure);
    shown.push_back("printed " + document.Title());
    printed.push_back(document.TextDump());
}

void ErrorsTest::SetUp()
{
    SessionTest::SetUp();
    host = recordingConnection("ADMIN");
    // From here on the data module's queries run on the recorded connection.
    dataModule->Database1.setHandle(host->handle());
    window = CreateF_Erro(nullptr);
    F_Erro = window;
    window->InstallExceptionHandler();
    statementLog() = {};
}

void ErrorsTest::TearDown()
{
    // This also clears failOn, which could otherwise make the deletes below fail.
    statementLog() = {};
    exec(*host, "delete from korvo_fis.inconsistencia_pendente");
    exec(*host, "delete from korvo_fis.inconsistencia_contabilizacao");
    // Cleared before the window is freed, so the global does not point at a dead form.
    F_Erro = nullptr;
    ui::Application::Instance().FreeOwned();   // the window and any report still pending release
    SessionTest::TearDown();
}

// Odd rows are dated 15/12/2026 and even ones 14/12/2026; every third row is a CT-e, the others
// NF-e. Row 6 is thus a CT-e of the 14th with document 1006.
void ErrorsTest::pendingInconsistencies(int rows, std::size_t descriptionLength, const std::string& firstDescription)
{
    db::Query insert(*host);
    insert.setSql("insert into korvo_fis.inconsistencia_pendente (codigo_empresa, data, chave, especie, documento, "
                  "descricao_erro) values (1, to_date(:data, 'DD/MM/YYYY'), :chave, :especie, :documento, :descricao)");
    for (int row = 1; row <= rows; ++row) {
        insert.paramByName("data").setAsText(row % 2 ? "15/12/2026" : "14/12/2026");
        insert.paramByName("chave").setAsInteger(row);
        insert.paramByName("especie").setAsText(row % 3 ? "NF-e" : "CT-e");
        insert.paramByName("documento").setAsText(std::to_string(1000 + row));
        insert.paramByName("descricao")
            .setAsText(row == 1 && !firstDescription.empty() ? firstDescription : std::string(descriptionLength, 'x'));
        insert.execSql();
    }
    // Resets failOn along with the statements, so a test must set failOn after calling this.
    statementLog() = {};
}

} // namespace korvo::formulas::test
