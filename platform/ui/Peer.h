// The screen side of a component. A driver creates one peer per visible component of a shown
// form; the model tells it what changed and the peer reads the new state from the model. User
// input never goes through the peer's interface: the peer calls the model's User* methods.
#pragma once

#include "platform/common/Export.h"

namespace korvo::ui {

// What changed on a component; the peer re-reads that part of the model.
enum class Aspect {
  Enabled,
  Visible,
  Caption,
  Text,
  Hint,
  Bounds,
  Align,
  Focus,
  ReadOnly,
  Font,
  Color,
  Cursor,
  Checked,
  Items,       // combo items, menu items, lookup list
  ItemIndex,   // combo or lookup selection
  Rows,        // grid rows or their contents
  Columns,     // grid columns: count, titles, widths
  Selection,   // grid current row or selected column
  Picture,
  ShortCut,
  TabOrder,
  Parent,
  ModalResult,  // a modal form got a result: the driver ends its modal loop
  Other,
};

class KORVO_API ComponentPeer {
 public:
  virtual ~ComponentPeer();
  virtual void Changed(Aspect aspect);
};

}  // namespace korvo::ui
