/*
 * Turns the columns of a grid into a printable listing. Each CriaRelatorio overload reads its own
 * kind of grid into a common list of Coluna, and Preenche places that list on the report as one
 * header label and one data text per column that fits. The report data keeps a plain pointer to
 * the dataset, which must therefore outlive it. Call CriaRelatorio once per object: it adds items
 * to the bands, and nothing here removes them.
 */
#include "framework/U_Listagem5.h"

#include "platform/db/Query.h"
#include "platform/grid/BandedTableView.h"
#include "platform/grid/TableView.h"
#include "platform/report/ColumnFit.h"
#include "platform/report/ReportData.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataRows.h"

namespace korvo::formulas {

TF_Listagem5* F_Listagem5 = nullptr;

namespace {

constexpr double kGap = 10;           // between an item and the one placed before it
constexpr double kLandscapeMove = 328;  // how much wider a landscape band is

// The rows of the dataset as a grid shows them, read where they are.
std::shared_ptr<report::ReportData> RowsOf(db::Query* dataSet)
{
    // A closed dataset gives an empty field list, so the report still gets a data object.
    std::vector<std::string> fields = dataSet->active() ? dataSet->fieldNames() : std::vector<std::string>();
    const int rows = ui::RowsOf(dataSet);
    // The row count is fixed above, while cell texts are fetched on each call. The lambda has its
    // own copy of the field names but not of the dataset.
    return std::make_shared<report::RowsByIndex>(fields, rows, [dataSet, fields](int row, int field) {
        return ui::CellAt(dataSet, row, fields[static_cast<std::size_t>(field)]);
    });
}

db::Field* FieldNamed(db::Query* dataSet, const std::string& name)
{
    // A closed dataset or a column without a field name gives null, which travels in Coluna to
    // RightAligned.
    return dataSet->active() && !name.empty() ? dataSet->findField(name) : nullptr;
}

} // namespace

TF_Listagem5::TF_Listagem5(ui::Component* owner) : TF_Relatorio_Default5(owner)
{
    // The base constructor has already made the template's items, so they can be changed here.
    SetName("F_Listagem5");
    QRBand2->height = 66;
    QRLabel1->top = 40;
    QRLabel1->font.points = 14;
    QRImage1->height = 61;
    QRShape2->enabled = false;

    // With ShapeRodape switched off, the band's own top frame is what divides the footer from the
    // rows.
    QRBand4->frameTop = true;
    ShapeRodape->enabled = false;
    for (report::TextItem* text : std::initializer_list<report::TextItem*>{QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2}) {
        text->top = 4;
        text->font.points = 10;
    }
    // Both stand 5 further right than in the template, which keeps the 58 between the label and
    // its value.
    QRLabel5->left = 393;
    QRSysData1->left = 451;

    ColumnHeaderBand1 = &QuickRep.AddBand(report::BandKind::ColumnHeader, "ColumnHeaderBand1");
    ColumnHeaderBand1->height = 20;
    ColumnHeaderBand1->color = report::kSilver;
    DetailBand1 = &QuickRep.AddBand(report::BandKind::Detail, "DetailBand1");
    DetailBand1->height = 17;
    DetailBand1->color = report::kWhite;
}

void TF_Listagem5::CriaRelatorio(ui::DBGrid* Grid)
{
    db::Query* dataSet = Grid->DataSource() ? Grid->DataSource()->dataSet() : nullptr;
    // Without a dataset the report keeps its header and footer and gets neither data nor columns.
    if (dataSet == nullptr)
        return;
    std::vector<Coluna> colunas;
    for (int i = 0; i < Grid->ColumnListCount(); ++i) {
        const ui::GridColumn& column = *Grid->Column(i);
        colunas.push_back({column.Title(), column.width, column.fieldName, FieldNamed(dataSet, column.fieldName)});
    }
    Preenche(dataSet, colunas, ListingGrid::Classic);
}

void TF_Listagem5::CriaRelatorio(grid::TableView* cxGridTV)
{
    db::Query* dataSet = cxGridTV->Controller().DataSet();
    if (dataSet == nullptr)
        return;
    std::vector<Coluna> colunas;
    for (const grid::Column* column : cxGridTV->Columns())
        colunas.push_back({column->Caption(), column->Width(), column->FieldName(), cxGridTV->Controller().FieldOf(*column)});
    Preenche(dataSet, colunas, ListingGrid::TableView);
}

void TF_Listagem5::CriaRelatorio(grid::BandedTableView* cxGridBDTV)
{
    db::Query* dataSet = cxGridBDTV->Controller().DataSet();
    if (dataSet == nullptr)
        return;
    std::vector<Coluna> colunas;
    for (const grid::Column* column : cxGridBDTV->VisibleColumns())
        colunas.push_back({column->Caption(), column->Width(), column->FieldName(), cxGridBDTV->Controller().FieldOf(*column)});
    Preenche(dataSet, colunas, ListingGrid::BandedView);
}

void TF_Listagem5::Preenche(db::Query* dataSet, const std::vector<Coluna>& colunas, ListingGrid grid)
{
    QuickRep.data = RowsOf(dataSet);
    std::vector<double> widths;
    for (const Coluna& coluna : colunas)
        widths.push_back(coluna.width);
    const double portrait = QuickRep.BandWidth();
    // One result covers the whole grid. With the gap of 10, a column 100 wide puts the next one
    // 110 further on.
    const report::ColumnFit fit = report::FitColumns(widths, {portrait, portrait + kLandscapeMove, 0, kGap});
    if (fit.landscape)
        Paisagem();
    for (const report::ColumnPlace& place : fit.placed) {
        // Columns left out are missing from the placed list, so the column's own index finds it,
        // and names follow the grid: index 2 gives QRLabelColuna3.
        const Coluna& coluna = colunas[static_cast<std::size_t>(place.column)];
        // Header and data share the alignment, so a caption stands over its values.
        const report::TextAlign alignment = RightAligned(grid, coluna.field) ? report::TextAlign::Right : report::TextAlign::Left;
        const std::string number = std::to_string(place.column + 1);
        report::Label& header = ColumnHeaderBand1->Add<report::Label>("QRLabelColuna" + number);
        header.caption = coluna.caption;
        header.left = place.left, header.top = 3, header.width = coluna.width, header.height = 15;
        header.font.bold = true;
        header.alignment = alignment;
        report::DataText& data = DetailBand1->Add<report::DataText>("QRDBTextColuna" + number);
        data.field = coluna.fieldName;
        data.left = place.left, data.top = 1, data.width = coluna.width, data.height = 15;
        data.alignment = alignment;
    }
}

void TF_Listagem5::Paisagem()
{
    QuickRep.orientation = report::Orientation::Landscape;
    for (report::Item* item : std::initializer_list<report::Item*>{QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        item->left += kLandscapeMove;
}

} // namespace korvo::formulas
