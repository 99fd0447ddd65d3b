// Typed values of every kind reach the database only as the bound value of WordSearch: the
// statement keeps its shape, nothing typed changes a row, and a long value searches as well.
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/db/Utf8Text.h"
#include "tests/lookup/LookupSession.h"

#include <gtest/gtest.h>


namespace korvo::formulas {
namespace {

class TypedValueTest : public test::LookupSessionTest {
protected:
    // Opens the lookup on the states, searches `typed` with Contendo and cancels; the statement
    // and the bound value as the search left them.
    void search(const std::string& typed)
    {
        const std::string out = run("lookup5 \"SELECT uf, nome FROM korvo_mat.estado\" 1 2 3 word \"\"\ninside\nkey Esc\n", [&] {
            TF_PesquisaGlobal5& f = *F_PesquisaGlobal5;
            f.Word_Search->SetText(typed);
            f.B_Localiza->Click();
            statement = f.Query.sql().text();
            bound = f.Query.paramByName("WordSearch").value().asText();
            rows = f.Query.recordCount();
        });
        EXPECT_EQ(out, "lookup5: Null\n");
    }

    std::string statement;
    std::string bound;
    int rows = -1;
};

TEST_F(TypedValueTest, NeverEntersTheStatement)
{
    const std::string expected = "SELECT * FROM (\nSELECT uf, nome FROM korvo_mat.estado\n)\n/* Clausula WHERE */\n"
                                 "WHERE Upper(\"NOME\") LIKE :WordSearch\n/* Clausula ORDER BY */";
    std::string accents;
    for (int i = 0; i < 10000; ++i)
        accents += "é";
    const struct {
        const char* what;
        std::string typed;
        int rows;
    } cases[] = {
        {"statement text", "'; DELETE FROM korvo_mat.estado; --", 0},
        {"quotes, percent, underscore, backslash", "\"'%_\\", 0},
        {"a marker", "/* Clausula ORDER BY */", 0},
        {"10,000 accented characters", accents, 0},
        {"accents that match (Ceará, Pará)", "ará", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        search(c.typed);
        EXPECT_EQ(statement, expected);
        EXPECT_EQ(bound, "%" + db::upperUtf8(c.typed) + "%");
        EXPECT_EQ(rows, c.rows);
    }
    EXPECT_EQ(test::value(*host, "SELECT count(*) FROM korvo_mat.estado"), "27");
}

} // namespace
} // namespace korvo::formulas
