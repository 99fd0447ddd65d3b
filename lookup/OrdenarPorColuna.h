// Ordering a lookup's rows by a clicked column title, the direction toggling on repeated clicks
// of the same column. The statement is cut at its first "where" and its first "order by", found
// anywhere in its text (also inside a longer word or a nested statement), and rebuilt with the
// new ordering; the rows of a rebuilt statement that fails to open come back as they were.
#pragma once

#include "platform/ui/DBGrid.h"

#include <functional>
#include <string>

namespace korvo::formulas {

// The statement a click on the column `fieldName` makes of statement text `s` (its lines each
// followed by CR LF).
std::string ReorderedStatement(const std::string& s, const std::string& fieldName);

// Re-orders the rows of the grid's query by the clicked column. When the rebuilt statement fails
// to open, shows `filterError` as an error box, puts the previous statement and parameter values
// back, reopens and ends silently (EAbort). A grid without a query does nothing.
void OrdenarPorColuna(ui::DBGrid& grid, const ui::GridColumn& column,
                      const std::function<void()>& showFilterError);

} // namespace korvo::formulas
