// The "framework" demonstration: a list screen and a detail screen of products over a fixture
// table, built on the framework's base screens exactly as the register's screens are. The
// table lives in the demonstration database's main schema, apart from the KORVO schemas, and is
// created and filled on first use.
//
// Script command: `produtos N` refills the table with N products (0 empties it).
#include "demo/Demo.h"
#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid5.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/grid/Grid.h"
#include "platform/grid/TableView.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/scripted/ScriptedDriver.h"
#include "session/DataBaseQuery.h"
#include "session/U_Datamodule_Library.h"

#include <string>

namespace korvo::demo {

namespace {

using namespace formulas;

// An empty table counts as first use, so a table emptied with `produtos 0` gets these forty rows
// again the next time the screen opens.
constexpr int kSeedProducts = 40;

// Runs one statement that takes no parameters and returns no rows, on a query that lives only for
// the call. An error passes on to the caller, which fillProducts relies on for its rollback.
void run(const std::string& statement)
{
    DataBaseQuery query{statement};
    query.execSql();
}

// Names a product from its code alone, so a refill gives the same code the same name. The code
// must be 1 or more: 0 would give the index -1.
std::string productName(int codigo)
{
    static const char* const kinds[] = {"Parafuso sextavado", "Porca", "Arruela lisa", "Rebite", "Bucha",
                                        "Abraçadeira", "Pino elástico", "Chaveta"};
    static const char* const sizes[] = {"M4", "M5", "M6", "M8", "M10"};
    constexpr int kinds_ = static_cast<int>(std::size(kinds));
    // The kind changes with each code and the size with each full round of kinds: code 1 is
    // "Parafuso sextavado M4", code 8 "Chaveta M4" and code 9 "Parafuso sextavado M5". Eight kinds
    // by five sizes give 40 different names, so code 41 starts over with the first.
    return std::string(kinds[(codigo - 1) % kinds_]) + " " + sizes[((codigo - 1) / kinds_) % 5];
}

// Fills the table with `count` products, replacing what it held; one transaction.
void fillProducts(int count)
{
    db::Database& database = DataModule_Library->Database1;
    // The delete and the inserts stand or fall together, so a failure halfway brings back the rows
    // the table had before.
    database.startTransaction();
    try {
        run("DELETE FROM demo_produto");
        // With a count of 0 the loop does not run and the commit leaves the table empty.
        for (int codigo = 1; codigo <= count; ++codigo) {
            DataBaseQuery insert{"INSERT INTO demo_produto (codigo, descricao, unidade, preco, observacao) "
                                 "VALUES (:codigo, :descricao, :unidade, :preco, :observacao)"};
            insert.paramByName("codigo").setAsFloat(codigo);
            insert.paramByName("descricao").setAsText(productName(codigo));
            insert.paramByName("unidade").setAsText(codigo % 3 == 0 ? "CX" : "UN");
            // Prices run in steps of 0.25 from 0.25 to 4.25 and repeat every 17 codes: code 1
            // costs 0.50, code 16 costs 4.25 and code 17 costs 0.25.
            insert.paramByName("preco").setAsFloat(0.25 * (codigo % 17 + 1));
            insert.paramByName("observacao").setAsText(codigo % 5 == 0 ? "Sob encomenda" : "");
            insert.execSql();
        }
        database.commit();
    } catch (...) {
        // The rollback comes before the rethrow, so the caller gets the error with no transaction
        // left open here.
        database.rollback();
        throw;
    }
}

void ensureProducts()
{
    // This can run on every opening, because an existing table is left as it is. It has to come
    // before the count, which would fail without the table.
    run("CREATE TABLE IF NOT EXISTS demo_produto (codigo NUMBER PRIMARY KEY, descricao VARCHAR2(40) NOT NULL, "
        "unidade VARCHAR2(3), preco NUMBER, observacao VARCHAR2(200))");
    DataBaseQuery count{"SELECT COUNT(*) QTDE FROM demo_produto"};
    count.open();
    // The count is read while the query is still open, and the query is closed before fillProducts
    // deletes from the same table.
    const bool empty = count.fieldByName("QTDE").asInteger() == 0;
    count.close();
    if (empty)
        fillProducts(kSeedProducts);
}

// --- the detail screen ------------------------------------------------------------------------

class TF_DemoProduto : public TF_DetailGrid5 {
public:
    // The source belongs to the list screen and is the one its grid shows, so the controls here
    // edit the list's current row and not a copy of it.
    TF_DemoProduto(ui::Component* owner, db::DataSource& source) : TF_DetailGrid5(owner)
    {
        SetName("F_DemoProduto");
        SetCaption("Produto (demonstração)");
        SetClientSize(525, 260);
        Edit_Codigo = field(source, "Label_Codigo", "Código", "Edit_Codigo", "CODIGO", 56, 80);
        // The code is filled in by the list's MainTableAfterInsert when a row is inserted. The
        // user cannot type over it, and the Tab key passes it by.
        Edit_Codigo->SetReadOnly(true);
        Edit_Codigo->SetTabStop(false);
        Edit_Descricao = field(source, "Label_Descricao", "Descrição", "Edit_Descricao", "DESCRICAO", 84, 300);
        Edit_Unidade = field(source, "Label_Unidade", "Unidade", "Edit_Unidade", "UNIDADE", 112, 50);
        Edit_Preco = field(source, "Label_Preco", "Preço", "Edit_Preco", "PRECO", 140, 100);
        // The memo is taller than the single-line edits that field() makes, so its label and
        // bounds are set by hand, in line with the same left edge of 100.
        label("Label_Observacao", "Observação", 168);
        Memo_Observacao = ui::Create<ui::DBMemo>(this, "Memo_Observacao");
        Memo_Observacao->SetParent(this);
        Memo_Observacao->SetBounds(100, 168, 400, 70);
        Memo_Observacao->SetDataSource(&source);
        Memo_Observacao->SetDataField("OBSERVACAO");
        // Typing starts at the description, the first control that accepts it and the one
        // MainTableBeforePost insists on.
        SetActiveControl(Edit_Descricao);
    }

    ui::DBEdit* Edit_Codigo;
    ui::DBEdit* Edit_Descricao;
    ui::DBEdit* Edit_Unidade;
    ui::DBEdit* Edit_Preco;
    ui::DBMemo* Memo_Observacao;

private:
    // The label ends at 16 + 78 = 94, six units before the controls at 100. The 3 added to the top
    // lowers its text towards the middle of an edit 21 high.
    void label(const char* name, const char* caption, int top)
    {
        auto* text = ui::Create<ui::Label>(this, name);
        text->SetParent(this);
        text->SetBounds(16, top + 3, 78, 13);
        text->SetAlignment(ui::TextAlign::Right);
        text->SetCaption(caption);
    }
    // Makes one row of the form: a label and an edit that share `top`, with the edit bound to a
    // column of the list's query. `fieldName` has to be a column of that SELECT.
    ui::DBEdit* field(db::DataSource& source, const char* labelName, const char* caption, const char* name,
                      const char* fieldName, int top, int width)
    {
        label(labelName, caption, top);
        auto* edit = ui::Create<ui::DBEdit>(this, name);
        edit->SetParent(this);
        edit->SetBounds(100, top, width, 21);
        edit->SetDataSource(&source);
        edit->SetDataField(fieldName);
        return edit;
    }
};

// --- the list screen --------------------------------------------------------------------------

class TF_DemoProdutos : public TF_EntryGrid5 {
public:
    explicit TF_DemoProdutos(ui::Component* owner) : TF_EntryGrid5(owner)
    {
        SetName("F_DemoProdutos");
        SetCaption("Produtos (demonstração)");
        // The two marker lines are plain SQL comments, so the statement also runs as it stands, in
        // order of code.
        MainTable.sql().assign({"SELECT codigo, descricao, unidade, preco, observacao FROM demo_produto",
                                "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""});
        UPD_MainTable.insertSql().setText(
            "INSERT INTO demo_produto (codigo, descricao, unidade, preco, observacao) "
            "VALUES (:codigo, :descricao, :unidade, :preco, :observacao)");
        // The row is found by the code it had before the edit, `:old_codigo`, while `:codigo`
        // writes the present one. The parameter names match the columns of the SELECT, so a new
        // column has to be added to the SELECT, the INSERT and the UPDATE alike.
        UPD_MainTable.modifySql().setText(
            "UPDATE demo_produto SET codigo = :codigo, descricao = :descricao, unidade = :unidade, "
            "preco = :preco, observacao = :observacao WHERE codigo = :old_codigo");
        UPD_MainTable.deleteSql().setText("DELETE FROM demo_produto WHERE codigo = :old_codigo");
        // Both lambdas capture this form, which is why the destructor clears them. They forward to
        // virtual methods, so a derived screen can replace either rule without assigning the
        // events again.
        MainTable.afterInsert = [this](db::Query& q) { MainTableAfterInsert(q); };
        MainTable.beforePost = [this](db::Query& q) { MainTableBeforePost(q); };

        Grid_Produtos = ui::Create<grid::Grid>(this, "Grid_Produtos");
        Grid_Produtos->SetParent(this);
        Grid_Produtos->SetAlign(ui::Align::Client);
        View_Produtos = ui::Create<grid::TableView>(this, "View_Produtos");
        column("CODIGO", "Código", 60, grid::Alignment::Center);
        column("DESCRICAO", "Descrição", 250, grid::Alignment::Left);
        column("UNIDADE", "Un.", 50, grid::Alignment::Center);
        column("PRECO", "Preço", 80, grid::Alignment::Left);
        column("OBSERVACAO", "Observação", 150, grid::Alignment::Left);
        grid::TableViewOptions options;
        // The grid only shows rows. Inserting, altering and deleting go through the detail screen.
        options.editing = options.inserting = options.deleting = false;
        options.groupByBox = false;
        View_Produtos->SetOptions(options);
        if (DataModule_Library)
            View_Produtos->SetStyleSheet(DataModule_Library->Default);
        View_Produtos->Controller().SetDataSource(&DS_MainTable);
        View_Produtos->OnDblClick.Bind(this, &TF_DemoProdutos::View_ProdutosDblClick);
        View_Produtos->OnHeaderClick.Bind(this, &TF_DemoProdutos::View_ProdutosHeaderClick);
        Grid_Produtos->SetView(View_Produtos);
        // B_NovoClick is introduced by this class and overrides nothing, so its button is bound
        // here. The alter, delete, refresh and print handlers are overrides and need no binding in
        // this constructor.
        B_Novo->OnClick.Bind(this, &TF_DemoProdutos::B_NovoClick);
        SetActiveControl(Grid_Produtos);
    }

    ~TF_DemoProdutos() override
    {
        // MainTable is inherited and outlives this class's part of the object, so its events must
        // not keep lambdas that call into it. The components go next, while the methods their
        // events are bound to still exist.
        MainTable.afterInsert = nullptr;
        MainTable.beforePost = nullptr;
        DestroyComponents();
    }

    virtual void B_NovoClick(ui::Component*)
    {
        // The detail form lasts only for this call, and its controls work on the same data source
        // as the grid.
        ui::FormPtr<TF_DemoProduto> detail = ui::MakeForm<TF_DemoProduto>(DS_MainTable);
        try {
            detail->NovoRegistro(MainTable);
        } catch (...) {
            // The list is reopened after a failed insert too, so the grid shows what the table
            // really holds. The error then goes on to the caller.
            B_LocalizaClick(nullptr);
            throw;
        }
        B_LocalizaClick(nullptr);
    }

    void B_AlteraClick(ui::Component* sender) override
    {
        // The inherited handler runs first, and if it throws, no detail form is made.
        TF_EntryGrid5::B_AlteraClick(sender);
        ui::FormPtr<TF_DemoProduto> detail = ui::MakeForm<TF_DemoProduto>(DS_MainTable);
        detail->AlteraRegistro(MainTable);
        // The refresh goes through the button, and only after a normal return: an error in
        // AlteraRegistro leaves the list as it is, unlike in B_NovoClick.
        B_Localiza->Click();
    }

    void B_ExcluiClick(ui::Component* sender) override
    {
        TF_EntryGrid5::B_ExcluiClick(sender);
        ui::FormPtr<TF_DemoProduto> detail = ui::MakeForm<TF_DemoProduto>(DS_MainTable);
        detail->ExcluiRegistro(MainTable, true, 0);
        B_Localiza->Click();
    }

    // Reopens the list on the same row.
    void B_LocalizaClick(ui::Component* sender) override
    {
        TF_EntryGrid5::B_LocalizaClick(sender);
        // An empty list has no current row to mark, so it is just reopened, which also brings in a
        // first product inserted meanwhile.
        if (MainTable.isEmpty()) {
            MainTable.close();
            MainTable.open();
            return;
        }
        // The mark has to be taken before the close, while there still is a current row.
        const db::Bookmark mark = MainTable.bookmark();
        MainTable.close();
        MainTable.open();
        // The marked row may be gone after a deletion, and the list may now be empty. In either
        // case the cursor stays where the reopening put it.
        if (!MainTable.isEmpty() && MainTable.bookmarkValid(mark))
            MainTable.gotoBookmark(mark);
    }

    void B_PrintClick(ui::Component* sender) override
    {
        // The view is set before the inherited handler runs, so that handler finds it in place.
        cxGridTV = View_Produtos;
        TF_EntryGrid5::B_PrintClick(sender);
    }

    virtual void View_ProdutosDblClick(ui::Component*)
    {
        // A double click on an empty list has no row to alter and does nothing. Otherwise it takes
        // the same path as the alter button.
        if (!MainTable.isEmpty())
            B_Altera->Click();
    }

    virtual void View_ProdutosHeaderClick(ui::Component*, grid::Column* column)
    {
        CliqueTituloCxGrid(View_Produtos, column);
    }

    virtual void MainTableAfterInsert(db::Query& table)
    {
        // The new code is one above the highest: 41 after the forty seeded rows, and 1 in an empty
        // table, where MAX gives null and NVL makes it 0. Gaps lower down are not filled, but the
        // highest code is given out again once its row is deleted.
        DataBaseQuery next{"SELECT NVL(MAX(codigo), 0) + 1 PROXIMO FROM demo_produto"};
        next.open();
        table.fieldByName("CODIGO").setAsFloat(next.fieldByName("PROXIMO").asFloat());
        table.fieldByName("UNIDADE").setAsText("UN");
    }

    // The one check of a product: it has a description.
    virtual void MainTableBeforePost(db::Query& table)
    {
        if (!table.fieldByName("DESCRICAO").asText().empty())
            return;
        ui::MessageDlg("A descrição do produto deve ser informada!", ui::MsgType::Information, ui::MsgButtons::Ok());
        // The message has already told the user why, so the post is given up without a second
        // error text.
        db::abortSilently();
    }

    grid::Grid* Grid_Produtos;
    grid::TableView* View_Produtos;

private:
    // View_Produtos has to exist before the first call. The column's component name is the view's
    // name plus the field, as in "View_ProdutosCODIGO". The alignment applies to the header alone.
    void column(const char* field, const char* caption, int width, grid::Alignment header)
    {
        grid::Column& c = View_Produtos->CreateColumn(std::string("View_Produtos") + field);
        c.SetFieldName(field);
        c.SetCaption(caption);
        c.SetWidth(width);
        c.SetHeaderAlignment(header);
        c.SetEditable(false);
    }
};

void open(bool modal)
{
    // The table has to exist before the form, whose query selects from it.
    ensureProducts();
    if (modal) {
        // The modal form is destroyed when this block ends, after ShowModal returns. The other
        // path returns at once with the form still showing, so nothing here may hold or destroy
        // it.
        ui::FormPtr<TF_DemoProdutos> list = ui::MakeForm<TF_DemoProdutos>();
        list->ShowModal();
        return;
    }
    ui::CreateForm<TF_DemoProdutos>(nullptr)->Show();
}

void commands(ui::scripted::ScriptedDriver& driver)
{
    driver.Register("produtos", [](ui::scripted::CommandContext& c) {
        c.NeedArgs(1, "produtos N");
        // Creating the table first lets a script use the command before the screen was ever
        // opened. On a new database the forty seeded rows are then replaced by the N asked for.
        ensureProducts();
        fillProducts(c.IntArg(0));
    });
}

// Nothing uses this object by name. Constructing it is what makes the demonstration known, under
// the name given on the command line.
const DemoRegistration registration{
    Demo{"framework", "list and detail screens of the screen framework over fixture products", open, commands}};

} // namespace

} // namespace korvo::demo
