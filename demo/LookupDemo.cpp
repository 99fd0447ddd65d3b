// The lookup dialogs over the seeded database: each demonstration opens one dialog the way the
// screens open it and prints the value it hands back. Their script commands (LookupCommands.h)
// open any of them on any statement.
#include "demo/Demo.h"
#include "demo/LookupCommands.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"

#include <iostream>

namespace korvo::demo {

namespace {

// The variable picker of the formula detail screen.
constexpr const char* kVariables = "SELECT nome \"Nome\", descricao \"Descrição\" "
                                   "FROM korvo_fis.v_variavel_formula_calculo ORDER BY nome";
constexpr const char* kStates = "SELECT uf \"UF\", nome \"Nome\", codigo_ibge \"IBGE\" FROM korvo_mat.estado";

void print(const char* dialog, const db::Variant& value)
{
    std::cout << dialog << ": " << (value.isNull() ? "Null" : value.asText()) << '\n';
}

void openLookup5(bool)
{
    print("F_PesquisaGlobal5", formulas::F_PesquisaGlobal5->Open(kVariables, 1, 1, 1, formulas::pgWordSearch, ""));
}

void openLookup2(bool)
{
    print("F_PesquisaGlobal2", formulas::F_PesquisaGlobal2->Open(kStates, 1, 2, 1, formulas::pgWordSearch));
}

void openLookup(bool)
{
    formulas::TF_PesquisaGlobal& f = *formulas::F_PesquisaGlobal;
    f.Query.close();
    f.Query.setSql(std::string(kStates) + " WHERE UPPER(nome) LIKE :WordSearch ORDER BY nome");
    f.ResultField = 1;
    f.WordSearch = true;
    print("F_PesquisaGlobal", f.Open());
}

// A report parameter: the states, ticked as the statement says, the large ones active.
void openLookupReport(bool)
{
    formulas::TParametrosPesquisa& p = formulas::F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql = "SELECT CASE WHEN uf IN ('SP', 'RJ') THEN 1 ELSE 0 END SEL, uf \"UF\", nome \"Nome\", "
            "codigo_ibge \"IBGE\", CASE WHEN codigo_ibge > 30 THEN 1 ELSE 0 END ATIVO FROM korvo_mat.estado";
    p.ResultField = 1;
    p.utilizaMultiplasSelecao = true;
    const auto chosen = formulas::F_PesquisaGlobal5Report->Open();
    std::cout << "F_PesquisaGlobal5Report:";
    if (!chosen)
        std::cout << " no list";
    for (const std::string& text : chosen ? *chosen : std::vector<std::string>{})
        std::cout << ' ' << text;
    std::cout << '\n';
}

const DemoRegistration lookupReport{{"lookup-report",
                                     "F_PesquisaGlobal5Report, the multi-select lookup, on the states (large ones active)",
                                     openLookupReport, registerLookupCommands}};
const DemoRegistration lookup5{{"lookup5", "F_PesquisaGlobal5, the word-search lookup, on the formula variables",
                                openLookup5, registerLookupCommands}};
const DemoRegistration lookup2{
    {"lookup2", "F_PesquisaGlobal2, the older word-search lookup, on the states", openLookup2, registerLookupCommands}};
const DemoRegistration lookup{
    {"lookup", "F_PesquisaGlobal, the first lookup, searching the states by name", openLookup, registerLookupCommands}};

} // namespace

} // namespace korvo::demo
