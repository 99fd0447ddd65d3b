// Owns grid styles and style sheets; views refer to them by pointer, so the repository must
// outlive the views that use its sheets.
#pragma once

#include "platform/common/Export.h"
#include "platform/grid/Style.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::grid {

class KORVO_API StyleRepository {
 public:
  StyleRepository() = default;
  StyleRepository(const StyleRepository&) = delete;
  StyleRepository& operator=(const StyleRepository&) = delete;

  const Style& AddStyle(Style style);
  StyleSheet& AddSheet(std::string name);

  const Style* FindStyle(std::string_view name) const;
  const StyleSheet* FindSheet(std::string_view name) const;
  std::size_t StyleCount() const { return styles_.size(); }
  std::size_t SheetCount() const { return sheets_.size(); }

  // Adds the suite's shared sheets: "Default" for plain table views and "Default2", the same
  // with a band header, for banded views. Styles are named cxStyle1 upwards, in the order
  // the sheets use them.
  void AddStandardSheets();

 private:
  std::vector<std::unique_ptr<Style>> styles_;
  std::vector<std::unique_ptr<StyleSheet>> sheets_;
};

}  // namespace korvo::grid
