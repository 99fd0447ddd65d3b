#include "platform/ui/GridControl.h"

#include <strings.h>

namespace korvo::ui {

GridControl::GridControl(Component* owner) : Control(owner) { SetTabStop(true); }

int GridControl::FindColumn(const std::string& titleOrField) const {
  for (int column = 0; column < ColumnCount(); ++column) {
    if (strcasecmp(ColumnTitle(column).c_str(), titleOrField.c_str()) == 0 ||
        strcasecmp(ColumnFieldName(column).c_str(), titleOrField.c_str()) == 0) {
      return column;
    }
  }
  return -1;
}

}  // namespace korvo::ui
