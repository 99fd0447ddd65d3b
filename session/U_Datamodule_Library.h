// The session data module: the one non-visual container every screen of the module shares.
// Database1 owns the alias Data_Base under which every query of the module opens; the language
// dispatcher switches every attached screen; the localizer translates the grid pack's own texts;
// the style repository holds the grid style sheets Default and Default2.
#pragma once

#include "platform/db/Database.h"
#include "platform/grid/Localizer.h"
#include "platform/grid/StyleRepository.h"
#include "platform/lang/Dispatcher.h"
#include "platform/ui/Component.h"

#include <filesystem>
#include <string>

namespace korvo::formulas {

class TDataModule_Library : public ui::Component {
public:
    // Builds the members; the creation handler runs from CreateDataModule_Library.
    explicit TDataModule_Library(ui::Component* owner);
    ~TDataModule_Library() override;

    std::string ClassName() const override { return "TDataModule_Library"; }

    lang::Dispatcher siLangDispatcher_Main{"siLangDispatcher_Main"};
    db::Database Database1;
    grid::Localizer cxLocalizer{"cxLocalizer"};
    grid::StyleRepository Main_StyleRepository;
    const grid::StyleSheet* Default = nullptr;
    const grid::StyleSheet* Default2 = nullptr;

    // Loads the grid pack's translation file traducaodevexpress.ini from the host executable's
    // folder when it is there (second language, kept within the file's languages).
    virtual void DataModuleCreate(ui::Component* sender);
    // Prepares the server session when Database1 connects by itself (never on an adopted handle):
    // the role KORVO_USER, the national-language settings, the company DEFAULT COMPANY.
    virtual void Database1AfterConnect(db::Database& sender);
    // Makes the company the server session's current one.
    void SetEmpresa(double codigo_empresa);

    // The stand-alone connection's settings from the configuration file into the parameter list.
    void LoadConnectionSettings();

    // traducaodevexpress.ini in the host executable's folder.
    virtual std::filesystem::path GridTranslationFile() const;

private:
    void SetStoredParameters();
};

// The module's data module, from load to LibExit.
extern TDataModule_Library* DataModule_Library;

// Creates the data module owned by owner and runs its creation steps through the application
// object, which handles what they raise (the data module exists all the same).
TDataModule_Library* CreateDataModule_Library(ui::Component* owner);

// The company DEFAULT COMPANY of a parameter list names, read as a decimal number in the user's
// locale; 1 when it is absent or not a number.
double DefaultCompany(const db::Database& database);

// The name of the grid pack's translation file in the host executable's folder.
inline constexpr const char* kGridTranslationFile = "traducaodevexpress.ini";

} // namespace korvo::formulas
