// The "listagem" demonstration: a list screen of invoices over a fixture table, whose print
// button (Ctrl+P) shows the listing. Its classic grid has more columns than a portrait page
// holds, so the listing turns to landscape. The table lives in the demonstration database's main
// schema and is created and filled on first use.
//
// Script command: `notas N` refills the table with N invoices (0 empties it).
#include "demo/Demo.h"
#include "framework/C_EntryGrid5.h"
#include "platform/db/Database.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/scripted/ScriptedDriver.h"
#include "session/DataBaseQuery.h"
#include "session/U_Datamodule_Library.h"

#include <cstdio>
#include <string>

namespace korvo::demo {

namespace {

using namespace formulas;

// Used only when the table is found empty, and that includes one emptied with `notas 0`.
constexpr int kSeedInvoices = 300;

void run(const std::string& statement)
{
    DataBaseQuery query{statement};
    query.execSql();
}

// Goes round the six names by remainder: invoice 1 gets the second name, invoice 6 the first. The
// number must not be negative, or the index would be too.
std::string customer(int numero)
{
    static const char* const names[] = {"Comércio de Ferragens São João Ltda", "Indústria Metalúrgica Paraná S.A.",
                                        "Distribuidora Açores", "Mercantil Nordeste Eireli",
                                        "Cooperativa Agrícola do Vale", "Atacadão Três Irmãos"};
    return names[numero % static_cast<int>(std::size(names))];
}

void fillInvoices(int count)
{
    static const char* const states[] = {"SP", "PR", "MG", "BA", "RS", "PE", "GO"};
    db::Database& database = DataModule_Library->Database1;
    // The old rows disappear only if all the new ones go in; an error on any insert restores them.
    database.startTransaction();
    try {
        run("DELETE FROM demo_nota");
        for (int numero = 1; numero <= count; ++numero) {
            char emissao[40];
            // The month runs from 1 to 12 and the day from 1 to 28, so every date exists, February
            // included. Invoice 1 is dated 2023-02-02 and invoice 300 2023-01-21.
            std::snprintf(emissao, sizeof emissao, "%04d-%02d-%02d", 2023, 1 + numero % 12, 1 + numero % 28);
            // The date travels as text and is converted with an explicit format, which has to
            // match the one snprintf writes above. The session's own date format then plays no
            // part.
            DataBaseQuery insert{"INSERT INTO demo_nota (numero, serie, emissao, cliente, uf, cfop, valor, observacao) "
                                 "VALUES (:numero, :serie, TO_DATE(:emissao, 'YYYY-MM-DD'), :cliente, :uf, :cfop, "
                                 ":valor, :observacao)"};
            // The stored number starts at 1001, so the 300 seeded invoices end at 1300. The other
            // columns are worked out from the plain counter.
            insert.paramByName("numero").setAsFloat(1000 + numero);
            insert.paramByName("serie").setAsText(numero % 4 == 0 ? "2" : "1");
            insert.paramByName("emissao").setAsText(emissao);
            insert.paramByName("cliente").setAsText(customer(numero));
            insert.paramByName("uf").setAsText(states[numero % static_cast<int>(std::size(states))]);
            insert.paramByName("cfop").setAsText(numero % 3 == 0 ? "6.102" : "5.102");
            // Values are multiples of 137.5 that repeat every 41 invoices: the first is 275, the
            // fortieth 5637.5 and the forty-first 137.5.
            insert.paramByName("valor").setAsFloat(137.5 * (numero % 41 + 1));
            // Every sixth invoice carries a long remark, which gives the wide last column
            // something to show.
            insert.paramByName("observacao").setAsText(numero % 6 == 0 ? "Benefício fiscal de redução da base de cálculo"
                                                                        : "");
            insert.execSql();
        }
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
}

// Runs on each opening and before each refill. The table is created before it is counted, and the
// count is closed before the rows are replaced.
void ensureInvoices()
{
    run("CREATE TABLE IF NOT EXISTS demo_nota (numero NUMBER PRIMARY KEY, serie CHAR(3), emissao DATE, "
        "cliente VARCHAR2(60), uf CHAR(2), cfop VARCHAR2(5), valor NUMBER, observacao VARCHAR2(200))");
    DataBaseQuery count{"SELECT COUNT(*) QTDE FROM demo_nota"};
    count.open();
    const bool empty = count.fieldByName("QTDE").asInteger() == 0;
    count.close();
    if (empty)
        fillInvoices(kSeedInvoices);
}

// A list without a detail screen: it gives the inherited query its statement and the inherited
// screen its grid, and defines no way to insert, alter or delete.
class TF_DemoNotas : public TF_EntryGrid5 {
public:
    explicit TF_DemoNotas(ui::Component* owner) : TF_EntryGrid5(owner)
    {
        SetName("F_DemoNotas");
        SetCaption("Notas fiscais (demonstração)");
        SetClientSize(900, 420);
        // The marker lines are SQL comments, so the statement is valid as it stands and lists the
        // invoices by number.
        MainTable.sql().assign({"SELECT numero, serie, emissao, cliente, uf, cfop, valor, observacao FROM demo_nota",
                                "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NUMERO\""});
        Grid_Notas = ui::Create<ui::DBGrid>(this, "Grid_Notas");
        Grid_Notas->SetParent(this);
        Grid_Notas->SetAlign(ui::Align::Client);
        Grid_Notas->SetDataSource(&DS_MainTable);
        Grid_Notas->SetReadOnly(true);
        // The eight widths add up to 900, the client width set above. A wider column or a new one
        // takes the grid past the form's opening width.
        Grid_Notas->AddColumn("NUMERO", "Número", 60);
        Grid_Notas->AddColumn("SERIE", "Série", 40);
        Grid_Notas->AddColumn("EMISSAO", "Emissão", 80);
        Grid_Notas->AddColumn("CLIENTE", "Cliente", 250);
        Grid_Notas->AddColumn("UF", "UF", 30);
        Grid_Notas->AddColumn("CFOP", "CFOP", 50);
        Grid_Notas->AddColumn("VALOR", "Valor", 90);
        Grid_Notas->AddColumn("OBSERVACAO", "Observação", 300);
        // The lambda captures the form, so the grid must not outlive it; the destructor sees to
        // that.
        Grid_Notas->OnTitleClick.Set([this](ui::GridColumn* column) { CliqueTitulo(column); });
        // Hands the grid to the inherited screen, whose code knows it by this pointer and not by
        // Grid_Notas.
        Grid = Grid_Notas;
        SetActiveControl(Grid_Notas);
    }

    // The components are destroyed while this class's part of the form still exists, so a late
    // event from the grid does not reach a half-destroyed object.
    ~TF_DemoNotas() override { DestroyComponents(); }

    ui::DBGrid* Grid_Notas;
};

void open(bool modal)
{
    // The form's query needs the table, so this comes before either way of showing the list.
    ensureInvoices();
    if (modal) {
        ui::FormPtr<TF_DemoNotas> list = ui::MakeForm<TF_DemoNotas>();
        list->ShowModal();
        return;
    }
    // Show returns at once, so this form is not put in a FormPtr, which would destroy it on
    // leaving the function.
    ui::CreateForm<TF_DemoNotas>(nullptr)->Show();
}

void commands(ui::scripted::ScriptedDriver& driver)
{
    driver.Register("notas", [](ui::scripted::CommandContext& c) {
        c.NeedArgs(1, "notas N");
        // Makes sure the DELETE in fillInvoices has a table to work on. Rows seeded here on first
        // use are replaced straight away.
        ensureInvoices();
        fillInvoices(c.IntArg(0));
    });
}

// Constructing this object registers the demonstration, its opening function and its script
// command together.
const DemoRegistration registration{
    Demo{"listagem", "a list screen of invoices and its printed listing (Ctrl+P)", open, commands}};

} // namespace

} // namespace korvo::demo
