// Test support over the embedded server: one seeded database folder per test binary, the module's
// configuration file pointing at it, host connections as the demo users, and a session data
// module whose Database1 can adopt a host connection as DBSync does.
#pragma once

#include "platform/db/Database.h"
#include "server/Configuration.h"
#include "session/U_Datamodule_Library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace korvo::formulas::test {

// The folder, created and seeded on first use and removed when the program ends; the embedded
// server is installed for the driver name "ORACLE".
const std::filesystem::path& seededFolder();
server::Configuration seededConfiguration();

// Writes the module's configuration file (KORVO_CONFIG) for a stand-alone connection as `user`;
// `rolePassword` empty: the folder's own.
void writeModuleSettings(const std::string& user, const std::string& rolePassword = {});
// Writes that file with the given text, readable by its owner only.
void writeModuleSettingsText(const std::string& text);

// A connection of the host, as `user`, with the session prepared as the host prepares it.
std::unique_ptr<db::Database> hostConnection(const std::string& user, double company = 1);

// Runs a statement on a database; the first column of the first row as text ("NULL", "(no row)").
void exec(db::Database& database, const std::string& statement);
std::string value(db::Database& database, const std::string& statement);

struct ComponentFree {
    void operator()(ui::Component* component) const { component->Free(); }
};
using DataModulePtr = std::unique_ptr<TDataModule_Library, ComponentFree>;

// A data module that is the module's DataModule_Library for as long as the fixture lives.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Database1 adopts the host connection (no after-connect, as in DBSync).
    void adoptHost(const std::string& user = "ADMIN", double company = 1);

    std::unique_ptr<db::Database> host;
    DataModulePtr dataModule;
};

} // namespace korvo::formulas::test
