/*
 * Sets up the database connection, grid styles and grid translation that the screens share. The
 * constructor fills the connection parameters with stored defaults; CreateDataModule_Library then
 * dispatches two steps, first the server, user and password from the settings, then the
 * translation file. When Database1 connects, its handler prepares the server session with the
 * role, the language settings and the default company. SetEmpresa changes that company later.
 */
#include "session/U_Datamodule_Library.h"

#include "platform/ui/Application.h"
#include "session/DataBaseQuery.h"
#include "session/DatabaseRoutines.h"
#include "session/HostFolder.h"
#include "session/ModuleSettings.h"
#include "session/TextRules.h"

#include <filesystem>
#include <system_error>

namespace korvo::formulas {

// CreateDataModule_Library returns the new module without storing it here.
TDataModule_Library* DataModule_Library = nullptr;

namespace {

constexpr const char* kSetCompany = "BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;";

// The parameters a stand-alone connection is made with; the host's hand-over replaces them all.
const char* const kStoredParameters[] = {
    "SERVER NAME=",
    "USER NAME=",
    "PASSWORD=",
    "NET PROTOCOL=TNS",
    "OPEN MODE=READ/WRITE",
    "SQLQRYMODE=SERVER",
    "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
    "LANGDRIVER=BLLT1PT0",
    "ENABLE SCHEMA CACHE=FALSE",
    "SCHEMA CACHE SIZE=8",
    "SCHEMA CACHE TIME=-1",
    "SCHEMA CACHE DIR=",
    "MAX ROWS=-1",
    "ROWSET SIZE=20",
    "BATCH COUNT=200",
    "BLOB SIZE=8192",
    "BLOBS TO CACHE=6144",
    "ENABLE BCD=FALSE",
    "ENABLE INTEGERS=FALSE",
    "LIST SYNONYMS=NONE",
    "DEFAULT COMPANY=1",
};

void runStatement(db::Query& query, const std::string& statement)
{
    // The query object is reused for several statements, so it is closed before its text changes.
    query.close();
    query.setSql(statement);
    query.execSql();
}

} // namespace

TDataModule_Library::TDataModule_Library(ui::Component* owner) : ui::Component(owner), Database1(kDataBase)
{
    SetName("DataModule_Library");
    Database1.setDriverName("ORACLE");
    SetStoredParameters();
    // The lambda calls the virtual member through this, so an override in a derived class is the
    // one that runs.
    Database1.afterConnect = [this](db::Database& database) { Database1AfterConnect(database); };
    Main_StyleRepository.AddStandardSheets();
    Default = Main_StyleRepository.FindSheet("Default");
    Default2 = Main_StyleRepository.FindSheet("Default2");
}

TDataModule_Library::~TDataModule_Library()
{
    // The handler holds this; it is dropped before the members are destroyed, so that nothing can
    // call into a half-destroyed module.
    Database1.afterConnect = nullptr;
    cxLocalizer.SetActive(false);
}

void TDataModule_Library::SetStoredParameters()
{
    std::vector<std::string> lines(std::begin(kStoredParameters), std::end(kStoredParameters));
    Database1.params().assign(std::move(lines));
}

void TDataModule_Library::LoadConnectionSettings()
{
    const ModuleSettings settings = ModuleSettings::read();
    db::StringList& params = Database1.params();
    // These three entries are empty in the stored defaults; the others keep the values
    // SetStoredParameters gave them.
    params.setValue("SERVER NAME", settings.value(kSettingServerName));
    params.setValue("USER NAME", settings.value(kSettingUserName));
    params.setValue("PASSWORD", settings.value(kSettingPassword));
}

void TDataModule_Library::DataModuleCreate(ui::Component*)
{
    const std::filesystem::path file = GridTranslationFile();
    std::error_code error;
    // With an error code exists() returns false instead of throwing, so a folder that cannot be
    // read counts as a missing file and the grid keeps its own texts.
    if (!std::filesystem::exists(file, error))
        return;
    cxLocalizer.LoadFromFile(file.string());
    cxLocalizer.SetLanguageIndex(1);
    cxLocalizer.SetActive(true);
}

std::filesystem::path TDataModule_Library::GridTranslationFile() const
{
    return hostExecutableFolder() / kGridTranslationFile;
}

void TDataModule_Library::Database1AfterConnect(db::Database& sender)
{
    const std::string rolePassword = ModuleSettings::read().required(kSettingRolePassword);
    DataBaseQuery query{};
    // The password is bound, never part of the statement: blanks or a semicolon in it work, and
    // no error can show it.
    query.setSql("SET ROLE KORVO_USER IDENTIFIED BY :senha");
    query.paramByName("senha").setAsText(rolePassword);
    query.execSql();
    runStatement(query, "BEGIN KORVO.SET_NLS_PARAMETERS; END;");
    // This statement needs a value between setSql and execSql, so it cannot go through
    // runStatement, which executes at once.
    query.close();
    query.setSql(kSetCompany);
    query.paramByName("empresa").setAsFloat(DefaultCompany(sender));
    query.execSql();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    // Nothing is kept in this object: when Database1AfterConnect runs again, the session is back
    // at DEFAULT COMPANY.
    DataBaseQuery query{kSetCompany};
    query.paramByName("empresa").setAsFloat(codigo_empresa);
    query.execSql();
}

double DefaultCompany(const db::Database& database)
{
    // The locale matters: where the decimal separator is a comma, "1.5" is not a number and the
    // result is 1.
    return parseLocaleDecimal(database.paramValue("DEFAULT COMPANY")).value_or(1.0);
}

TDataModule_Library* CreateDataModule_Library(ui::Component* owner)
{
    auto* dataModule = new TDataModule_Library(owner);
    ui::Application& application = ui::Application::Instance();
    // Two separate dispatches, so that a failure while reading the settings does not keep the
    // translation from being loaded.
    application.Dispatch(dataModule, [dataModule] { dataModule->LoadConnectionSettings(); });
    application.Dispatch(dataModule, [dataModule] { dataModule->DataModuleCreate(dataModule); });
    return dataModule;
}

} // namespace korvo::formulas
