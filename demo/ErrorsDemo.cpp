// korvo-demo errors: a screen whose button raises a chosen error inside its click handler, so
// that the error reaches the message window (or, for the online-accounting marker, the
// inconsistency report) as any screen's error does, through the application's exception
// handling. The errors are fixed cases: statements the server refuses, errors of the program
// itself, and awkward texts.
#include "demo/Demo.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdControls.h"
#include "session/DataBaseQuery.h"
#include "session/U_Datamodule_Library.h"

#include <stdexcept>
#include <string>

namespace korvo::demo {

namespace {

using formulas::DataBaseQuery;

// Catches nothing: an error from the server passes through to the click handler that called.
void runStatement(const std::string& statement)
{
    DataBaseQuery query({statement});
    query.execSql();
}

// Pending inconsistencies of the session, as the suite's online accounting leaves them (in one
// transaction), then the accounting check, which refuses to go on while there are any.
void onlineAccounting()
{
    db::Database& database = formulas::DataModule_Library->Database1;
    // Rolls back on any exit before done is set, so an insert that fails midway leaves none of the
    // 150 rows behind.
    struct Transaction {
        db::Database& database;
        bool done = false;
        ~Transaction()
        {
            if (!done)
                database.rollback();
        }
    } transaction{database};
    database.startTransaction();
    static const char* const kEspecies[] = {"NF-e", "CT-e", "NFS-e", "MDF-e"};
    static const char* const kProblems[] = {
        "Conta contábil não informada para o CFOP 5102 no evento de venda de mercadorias.",
        "Centro de custo inativo no lançamento de frete sobre compras.",
        "Histórico padrão não cadastrado para a natureza de operação 1.949.",
        "Valor do débito difere do valor do crédito em R$ 0,01 no lançamento de ICMS a recuperar.",
    };
    // One query serves all the rows; each pass sets every parameter anew before executing.
    DataBaseQuery insert({"insert into korvo_fis.inconsistencia_pendente",
                          "  (codigo_empresa, data, chave, especie, documento, descricao_erro)",
                          "values (:empresa, to_date(:data, 'DD/MM/YYYY'), :chave, :especie, :documento, :descricao)"});
    for (int row = 0; row < 150; ++row) {
        std::string description = kProblems[row % 4];
        // One row, the fourth, gets its problem text followed by four more sentences, so the
        // report also has a long description to show.
        if (row == 3)
            for (int repeat = 0; repeat < 4; ++repeat)
                description += " Verifique o plano de contas e a parametrização contábil da operação fiscal.";
        // Rows 0 to 99 belong to company 1 and rows 100 to 149 to company 2.
        insert.paramByName("empresa").setAsInteger(1 + row / 100);
        // The day runs from 1 to 28 and is padded to two digits for the DD/MM/YYYY mask: row 8
        // gives 09/11/2026, row 9 gives 10/11/2026, and row 28 starts again at 01/11/2026.
        insert.paramByName("data").setAsText((row % 28 < 9 ? "0" : "") + std::to_string(row % 28 + 1) + "/11/2026");
        // Steps of 7 keep the keys distinct within a run, from 40210 to 41253.
        insert.paramByName("chave").setAsInteger(40210 + row * 7);
        insert.paramByName("especie").setAsText(kEspecies[row % 4]);
        insert.paramByName("documento").setAsText(std::to_string(100230 + row));
        insert.paramByName("descricao").setAsText(description);
        insert.execSql();
    }
    database.commit();
    // Set only after the commit has succeeded, so a commit that throws is still rolled back. From
    // here on the rows stay, and the error expected from the check below does not undo them.
    transaction.done = true;
    runStatement("BEGIN KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.verifica_inconsistencia; END;");
}

// Adds whole numbered sentences until the text has at least 100,000 bytes, so it can run over by
// part of a sentence. The numbers show where a display cuts the text off.
std::string longMessage()
{
    std::string text;
    for (int part = 1; text.size() < 100000; ++part)
        text += "Parte " + std::to_string(part) + " de uma mensagem de erro muito longa. ";
    return text;
}

// raise is a plain function pointer, so a case can be a function or a lambda that captures
// nothing.
struct ErrorCase {
    const char* caption;
    void (*raise)();
};

// The order here is the order in the combo box, whose index picks the case to raise. The text
// outside UTF-8 holds single Latin-1 bytes for its accented letters, which do not form valid UTF-8
// sequences.
const ErrorCase kCases[] = {
    {"UF com uma letra (restrição do servidor)",
     [] { runStatement("update korvo_fis.formula_beneficio_fiscal set uf = 'S' where id_formula_beneficio_fiscal = 1"); }},
    {"Fórmula duplicada (chave única)",
     [] {
         // Copies formula 1 under the id 100001. The id is new while the other columns repeat, so
         // the refusal concerns the duplicated formula and not its id.
         runStatement("insert into korvo_fis.formula_beneficio_fiscal "
                      "(id_formula_beneficio_fiscal, codigo_beneficio_fiscal, uf, formula_calculo, base_calculo) "
                      "select id_formula_beneficio_fiscal + 100000, codigo_beneficio_fiscal, uf, formula_calculo, "
                      "base_calculo from korvo_fis.formula_beneficio_fiscal where id_formula_beneficio_fiscal = 1");
     }},
    {"Tabela inexistente", [] { runStatement("select * from korvo_fis.tabela_inexistente"); }},
    {"Erro do programa (não do banco)",
     [] { throw std::runtime_error("Falha ao calcular o total da nota: divisão por zero."); }},
    {"Mensagem com 100.000 caracteres", [] { throw std::runtime_error(longMessage()); }},
    {"Texto fora de UTF-8", [] { throw std::runtime_error("Inconsist\xEAncia na opera\xE7\xE3o fiscal."); }},
    {"Contabilização online (CTB_ONLINE)", onlineAccounting},
};

// Offers the cases of kCases in a combo box and raises the chosen one from a button's click. The
// shortcuts go through the menu to the same buttons, so mouse and keyboard take one path to the
// error.
class TF_DemoErros : public ui::Form {
public:
    explicit TF_DemoErros(ui::Component* owner) : ui::Form(owner)
    {
        SetName("F_DemoErros");
        SetCaption("Demonstração - Mensagens de erro");
        SetBorderStyle(ui::BorderStyle::Single);
        SetClientSize(460, 150);
        SetPosition(ui::FormPosition::ScreenCenter);
        SetKeyPreview(true);

        auto* label = ui::Create<ui::Label>(this, "Label1");
        label->SetParent(this);
        label->SetBounds(12, 14, 300, 16);
        label->SetCaption("Erro a provocar:");
        C_Erro = ui::Create<ui::ComboBox>(this, "C_Erro");
        C_Erro->SetParent(this);
        C_Erro->SetBounds(12, 32, 436, 21);
        C_Erro->SetStyle(ui::ComboStyle::DropDownList);
        // Items are added in array order and never sorted here, which keeps each item's index
        // equal to its index in kCases.
        for (const ErrorCase& c : kCases)
            C_Erro->AddItem(c.caption);
        // Starts on the first case, so F5 has something to raise at once.
        C_Erro->SetItemIndex(0);

        B_Executar = button("B_Executar", "&Executar", "Provocar o erro escolhido (F5)", 12, 120);
        B_Contabilizar = button("B_Contabilizar", "&Contabilização", "Provocar um erro de contabilização online (F6)", 142, 130);
        B_Sair = button("B_Sair", "&Sair", "Fechar a tela", 348, 100);

        auto* hint = ui::Create<ui::Label>(this, "Label2");
        hint->SetParent(this);
        hint->SetBounds(12, 110, 436, 32);
        hint->SetCaption("F5 provoca o erro escolhido; F6, a contabilização online; Esc fecha.");

        PopupMenu1 = ui::Create<ui::PopupMenu>(this, "PopupMenu1");
        // The menu item carries the shortcut and clicks the button instead of raising the error
        // itself, so whatever the button's click does applies to F5 as well.
        PopupMenu1->Add("Executar1", "&Executar", "F5")->OnClick = [this](ui::Component*) { B_Executar->Click(); };
        PopupMenu1->Add("Contabilizar1", "&Contabilização", "F6")->OnClick = [this](ui::Component*) {
            B_Contabilizar->Click();
        };
        PopupMenu1->Add("Sair1", "&Sair", "Esc")->OnClick = [this](ui::Component*) { B_Sair->Click(); };
        SetPopupMenu(PopupMenu1);

        B_Executar->OnClick.Bind(this, &TF_DemoErros::B_ExecutarClick);
        // Goes straight to the accounting case, whatever the combo box has selected; the same
        // function is also the last entry of kCases.
        B_Contabilizar->OnClick = [](ui::Component*) { onlineAccounting(); };
        B_Sair->OnClick = [this](ui::Component*) { Close(); };
    }

    // Lets the exception leave the handler. Catching it here would keep it from the application's
    // exception handling, which this screen is meant to show.
    virtual void B_ExecutarClick(ui::Component*)
    {
        const int chosen = C_Erro->ItemIndex();
        // A negative index means that nothing is selected, and then the click does nothing.
        if (chosen >= 0)
            kCases[chosen].raise();
    }

    // Set in the constructor to components created with this form as their owner; the class itself
    // deletes none of them.
    ui::ComboBox* C_Erro;
    ui::SpeedButton* B_Executar;
    ui::SpeedButton* B_Contabilizar;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu1;

private:
    // The three buttons share one row, at top 68 and height 28, so only the left edge and the
    // width vary. The last ends at 448, level with the right edge of the combo box.
    ui::SpeedButton* button(const char* name, const char* caption, const char* hint, int left, int width)
    {
        auto* b = ui::Create<ui::SpeedButton>(this, name);
        b->SetParent(this);
        b->SetBounds(left, 68, width, 28);
        b->SetCaption(caption);
        b->SetHint(hint);
        b->SetShowHint(true);
        return b;
    }
};

// A modal screen is held by the FormPtr for as long as ShowModal runs and is let go on return. A
// modeless one has to outlive this function, so it is created without a FormPtr.
void open(bool modal)
{
    if (modal) {
        ui::FormPtr<TF_DemoErros> screen = ui::MakeForm<TF_DemoErros>();
        screen->ShowModal();
        return;
    }
    ui::CreateForm<TF_DemoErros>(nullptr)->Show();
}

// Built before main, which puts the demonstration in the registry. The name and summary are views
// of string literals and so stay valid; commands is left null, as this demonstration adds no
// script commands.
const DemoRegistration registration(Demo{"errors", "the message window and the inconsistency report, from a screen's errors", open});

} // namespace

} // namespace korvo::demo
