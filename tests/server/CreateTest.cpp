// Creating a database folder: seed data, configuration file, no secret in the clear.
#include "tests/server/ServerTestSupport.h"

#include "server/Password.h"
#include "server/ServerError.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace korvo::server::test {
namespace {

namespace fs = std::filesystem;

// Creates database folders and checks the seeded rows, the passwords and mode of the configuration
// file, and the refusal of paths that are already in use. fileText reads a file as raw bytes,
// which serves both the search for passwords inside the database files and the comparison of the
// configuration before and after a refused creation. Each test builds its own TempFolder, so none
// depends on what another has changed.
std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CreateFolder, SeedsWhatTheModuleExpects)
{
    TempFolder folder;
    auto db = folder.connect("ADMIN");
    // Each query yields one value that is compared as text. A condition written in SQL comes back
    // as 1 or 0, so "count(*) > 3" expects "1" and still holds when more rows are seeded, while a
    // plain count must match exactly.
    const struct {
        const char* query;
        const char* expected;
    } cases[] = {
        {"SELECT count(*) FROM korvo_mat.estado", "27"},
        {"SELECT nome FROM korvo_mat.estado WHERE uf = 'SP'", "São Paulo"},
        {"SELECT descricao_beneficio_fiscal FROM korvo_ven.v_beneficio_fiscal WHERE codigo_beneficio_fiscal = 'CP'", "Crédito presumido de ICMS"},
        {"SELECT count(*) > 3 FROM korvo_ven.v_beneficio_fiscal", "1"},
        {"SELECT count(*) FROM korvo_fis.v_tipo_base_beneficio_fiscal WHERE codigo = 'AC'", "1"},
        {"SELECT count(*) >= 15 FROM korvo_fis.v_variavel_formula_calculo", "1"},
        {"SELECT descricao FROM korvo_fis.v_variavel_formula_calculo WHERE nome = 'VBC'", "Valor da base de cálculo do ICMS"},
        {"SELECT count(DISTINCT uf) >= 5 FROM korvo_fis.v_formula_calculo_padrao WHERE codigo_beneficio_fiscal = 'CP' AND formula_padrao = 'S'", "1"},
        {"SELECT count(*) FROM korvo_fis.v_formula_calculo_padrao WHERE codigo_beneficio_fiscal = 'CP' AND uf = 'PR' AND formula_padrao = 'S'", "2"},
        {"SELECT base_calculo FROM korvo_fis.v_formula_calculo_padrao WHERE codigo_beneficio_fiscal = 'CP' AND uf = 'SC'", "VO"},
        {"SELECT count(*) FROM korvo_fis.empresa", "2"},
        {"SELECT substr(hex(logotipo), 1, 4) FROM korvo_fis.empresa WHERE codigo_empresa = 1", "424D"}, // "BM"
        {"SELECT logotipo IS NULL FROM korvo_fis.empresa WHERE codigo_empresa = 2", "1"},
        {"SELECT count(*) > 0 FROM korvo_fis.formula_beneficio_fiscal", "1"},
        {"SELECT dummy FROM dual", "X"},
        {"SELECT count(*) FROM korvo.dual", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, value(db.get(), c.query)) << c.query;
    // dual must keep its single row, so even ADMIN may not insert into it.
    EXPECT_EQ("ORA-01031: insufficient privileges", error(db.get(), "INSERT INTO dual VALUES ('Y')"));
}

TEST(CreateFolder, PasswordsLiveOnlyInTheOwnersConfigurationFile)
{
    TempFolder folder;
    const auto config = folder.configuration();
    const std::string rolePassword = config.rolePassword();
    EXPECT_EQ(29u, rolePassword.size());
    EXPECT_EQ(std::string::npos, rolePassword.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
    const std::vector<std::string> users = config.users();
    // The comparison covers the order too: the names are expected alphabetically.
    EXPECT_EQ((std::vector<std::string>{"ADMIN", "CONSULTA", "GESTOR", "RESTRITO"}), users);

    struct stat info {};
    ASSERT_EQ(0, stat((folder.path() / "korvo-server.conf").c_str(), &info));
    // The mask drops the file type bits and keeps the permissions: 0600 lets the owner read and
    // write and gives group and others nothing.
    EXPECT_EQ(0600u, info.st_mode & 0777);

    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().extension() != ".db")
            continue;
        // Searching the raw bytes instead of querying tables would also find a password left
        // behind in an index or a free page.
        const std::string bytes = fileText(entry.path());
        EXPECT_EQ(std::string::npos, bytes.find(rolePassword)) << entry.path();
        for (const auto& user : users)
            EXPECT_EQ(std::string::npos, bytes.find(config.userPassword(user))) << entry.path();
    }

    // Another folder gets other passwords.
    TempFolder second;
    EXPECT_NE(rolePassword, second.configuration().rolePassword());
}

TEST(CreateFolder, RefusesAFolderInUseAndChangesNothing)
{
    TempFolder folder;
    const std::string before = fileText(folder.path() / "korvo-server.conf");
    try {
        create(folder.path());
        FAIL() << "created over an existing folder";
    } catch (const ServerError& e) {
        EXPECT_EQ("A pasta " + folder.path().string() + " já existe e não está vazia.", std::string(e.what()));
    }
    EXPECT_EQ(before, fileText(folder.path() / "korvo-server.conf"));
    std::size_t siblings = 0;
    // rfind with position 0 matches only at the start of the name, so this counts siblings called
    // "<folder>.creating-..."; each comparison adds 0 or 1. A refused creation must leave none of
    // them.
    for (const auto& entry : fs::directory_iterator(folder.path().parent_path()))
        siblings += entry.path().filename().string().rfind(folder.path().filename().string() + ".creating-", 0) == 0;
    EXPECT_EQ(0u, siblings);

    // This folder lies beside the TempFolder, not inside it, so the test removes it itself; the
    // random suffix keeps simultaneous runs apart.
    const fs::path empty = folder.path().parent_path() / ("korvo-empty-" + randomHex(4));
    fs::create_directory(empty);
    // Existing is not enough to count as a database: an empty folder has none, and create accepts
    // it.
    EXPECT_FALSE(databaseExists(empty));
    create(empty);
    EXPECT_TRUE(databaseExists(empty));
    fs::remove_all(empty);

    // A path that names a file is refused with a message of its own, different from that of a
    // folder in use.
    const fs::path file = folder.path() / "korvo-server.conf";
    try {
        create(file);
        FAIL() << "created over a file";
    } catch (const ServerError& e) {
        EXPECT_EQ(file.string() + " não é uma pasta.", std::string(e.what()));
    }
}

} // namespace
} // namespace korvo::server::test
