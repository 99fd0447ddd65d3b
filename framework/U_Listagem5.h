// TF_Listagem5: the listing a list screen prints, one report column per column of its grid and
// one line per row of the grid's dataset, the texts as the grid shows them. It is the default
// template with a taller header, a framed footer, a silver column-header band and a detail
// band, which CriaRelatorio fills from a classic grid, a grid table view or a banded view.
//
// Columns are placed left to right, 10 units apart, each as wide as on screen. The first that
// does not fit the portrait page turns the page to landscape (once), moving the footer's
// right-hand items along; a column that does not fit even then is left out.
#pragma once

#include "framework/U_Relatorio_Default5.h"
#include "framework/ListingAlignment.h"

#include <string>
#include <vector>

namespace korvo::db {
class Field;
class Query;
} // namespace korvo::db

namespace korvo::grid {
class BandedTableView;
class TableView;
} // namespace korvo::grid

namespace korvo::ui {
class DBGrid;
}

namespace korvo::formulas {

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    explicit TF_Listagem5(ui::Component* owner);
    std::string ClassName() const override { return "TF_Listagem5"; }

    report::Band* ColumnHeaderBand1;
    report::Band* DetailBand1;

    // Every column of the grid, hidden ones too; its dataset is what prints.
    void CriaRelatorio(ui::DBGrid* Grid);
    // Every column of the view, hidden ones too.
    void CriaRelatorio(grid::TableView* cxGridTV);
    // Only the columns the view shows.
    void CriaRelatorio(grid::BandedTableView* cxGridBDTV);

private:
    struct Coluna {
        std::string caption;
        int width = 0;
        std::string fieldName;
        const db::Field* field = nullptr;
    };
    void Preenche(db::Query* dataSet, const std::vector<Coluna>& colunas, ListingGrid grid);
    // The landscape page: wider bands, and the footer's right-hand items moved along.
    void Paisagem();
};

// The listing being shown by a list screen, while it is shown.
extern TF_Listagem5* F_Listagem5;

} // namespace korvo::formulas
