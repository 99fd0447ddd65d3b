// The Oracle-dialect adapter on the shapes of statement the screens write.
#include "platform/db/OracleSql.h"
#include "platform/db/sqlite/Dialect.h"

#include <gtest/gtest.h>

namespace korvo::db::sqlite {
namespace {

using oracle::scrubSecrets;
using oracle::secretsOf;

const RoutineSet kRoutines = {"KORVO.PKG_KORVO.GET_EMPRESA", "KORVO.PKG_KORVO.SET_EMPRESA", "KORVO.SET_NLS_PARAMETERS"};

std::string joined(const Translation& t)
{
    std::string out;
    for (const std::string& s : t.statements)
        out += (out.empty() ? "" : " | ") + s;
    return out;
}

struct Case {
    const char* oracle;
    const char* sqlite;
    std::vector<std::string> params = {};
};

TEST(DialectTest, TranslatesTheOracleFormsTokenByToken)
{
    const Case cases[] = {
        // sequences
        {"select korvo.seq_teste.nextval from dual", "select korvo_nextval('KORVO.SEQ_TESTE') from dual"},
        {"SELECT Seq_Teste.NEXTVAL id FROM dual", "SELECT korvo_nextval('SEQ_TESTE') id FROM dual"},
        // package routines with and without parentheses; schema.table stays a table
        {"select korvo.pkg_korvo.get_empresa from dual", "select KORVO__PKG_KORVO__GET_EMPRESA() from dual"},
        {"select KORVO.PKG_KORVO.GET_EMPRESA() from korvo.dual", "select KORVO__PKG_KORVO__GET_EMPRESA() from korvo.dual"},
        {"select nvl(korvo.pkg_korvo.get_empresa, 0) x from dual", "select nvl(KORVO__PKG_KORVO__GET_EMPRESA(), 0) x from dual"},
        // anonymous blocks: one statement each, a lone call becomes a SELECT
        {"BEGIN KORVO.SET_NLS_PARAMETERS; END;", "SELECT KORVO__SET_NLS_PARAMETERS()"},
        {"BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;", "SELECT KORVO__PKG_KORVO__SET_EMPRESA(?1)", {"empresa"}},
        {"begin delete formula where uf = :uf; korvo.set_nls_parameters; end;",
         "delete FROM formula where uf = ?1 | SELECT KORVO__SET_NLS_PARAMETERS()", {"uf"}},
        // clock and session user; alone in a select list they keep their Oracle names
        {"select sysdate from dual", "select korvo_sysdate() AS SYSDATE from dual"},
        {"select user, 1 from dual", "select korvo_user() AS USER, 1 from dual"},
        {"select nvl(user, 'x') from sys.user$ where name = user",
         "select nvl(korvo_user(), 'x') from sys.user$ where name = korvo_user()"},
        {"select t.user, user_id from t where d < sysdate + 1", "select t.user, user_id from t where d < korvo_sysdate() + 1"},
        // '#' in a bare dictionary name: quoted for the engine; "user#" stays the user column
        {"select u.user# from sys.user$ u, sys.sysauth$ a where a.grantee# = u.user# and u.name = user",
         "select u.\"user#\" from sys.user$ u, sys.sysauth$ a where a.\"grantee#\" = u.\"user#\" and u.name = korvo_user()"},
        // DELETE without FROM
        {"DELETE korvo.korvo_session WHERE name LIKE '*BDE*%'", "DELETE FROM korvo.korvo_session WHERE name LIKE '*BDE*%'"},
        {"delete from formula where id = :id", "delete from formula where id = ?1", {"id"}},
        // SET ROLE
        {"SET ROLE korvo_user IDENTIFIED BY Abc123", "SELECT korvo_set_role('KORVO_USER', 'Abc123')"},
        // literals, quoted names and comments are never touched
        {"select 'sysdate user korvo.seq.nextval' \"user\" from dual -- sysdate\n",
         "select 'sysdate user korvo.seq.nextval' \"user\" from dual -- sysdate\n"},
        {"select /* user */ nome \"Data\" from pessoa where nome = 'it''s'",
         "select /* user */ nome \"Data\" from pessoa where nome = 'it''s'"},
        // parameters by name and by position, case-insensitive, trailing semicolon dropped
        {"select * from t where a = :UF and b = :uf or c = :1;", "select * from t where a = ?1 and b = ?1 or c = ?2",
         {"UF", "1"}},
        // ROWID alone in a select list keeps its name; elsewhere, or under an alias, it is left as written
        {"select rowid, nome from pessoa", "select rowid AS ROWID, nome from pessoa"},
        {"select * from (select p.ROWID, nome from pessoa p) where rowid = :r",
         "select * from (select p.ROWID AS ROWID, nome from pessoa p) where rowid = ?1", {"r"}},
        {"select rowid endereco, 'rowid' from pessoa", "select rowid endereco, 'rowid' from pessoa"},
        // unknown forms pass through
        {"select x.y.z from dual", "select x.y.z from dual"},
        {"MERGE INTO t USING s", "MERGE INTO t USING s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oracle);
        EXPECT_EQ(joined(translateStatement(c.oracle, kRoutines, c.params)), c.sqlite);
    }
}

TEST(DialectTest, KeepsTheCaseOfQuotedNamesOnly)
{
    const Translation t = translateStatement("select nome \"Data\", id from pessoa", kRoutines, {});
    EXPECT_EQ(resultName("Data", t), "Data");
    EXPECT_EQ(resultName("id", t), "ID");
    EXPECT_EQ(resultName("nome", t), "NOME");
}

TEST(DialectTest, HidesThePasswordOfSetRole)
{
    EXPECT_EQ(scrubSecrets("SET ROLE r IDENTIFIED BY Abc123"), "SET ROLE r IDENTIFIED BY ***");
    EXPECT_EQ(scrubSecrets("alter user x identified by \"p w\" account"), "alter user x identified by *** account");
    EXPECT_EQ(scrubSecrets("SET ROLE r IDENTIFIED BY 9XY8Z;"), "SET ROLE r IDENTIFIED BY ***;");
    EXPECT_EQ(secretsOf("SET ROLE r IDENTIFIED BY Abc123"), std::vector<std::string>{"Abc123"});
    EXPECT_EQ(secretsOf("SET ROLE r IDENTIFIED BY 9XY8Z"), std::vector<std::string>{"9XY8Z"});
    EXPECT_EQ(translateStatement("SET ROLE r IDENTIFIED BY 9XY8Z", kRoutines, {}).statements,
              std::vector<std::string>{"SELECT korvo_set_role('R', '9XY8Z')"});
}

} // namespace
} // namespace korvo::db::sqlite
