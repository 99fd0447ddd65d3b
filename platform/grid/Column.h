// A column of a grid view: what it shows (bound field), how (caption, width, alignment,
// editor kind) and its place in the view's sorting.
#pragma once

#include "platform/common/Export.h"

#include <string>

namespace korvo::grid {

class TableView;

enum class SortOrder { None, Ascending, Descending };
enum class Alignment { Left, Center, Right };
// Text shows the field's text; CheckBox shows a tick for the checked value.
enum class EditorKind { Text, CheckBox };

class KORVO_API Column {
 public:
  Column(TableView& view, std::string name);
  Column(const Column&) = delete;
  Column& operator=(const Column&) = delete;

  TableView& View() const { return view_; }
  const std::string& Name() const { return name_; }
  // Position in the view's column order.
  int Index() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  int Width() const { return width_; }
  void SetWidth(int width);  // never below MinWidth
  int MinWidth() const { return minWidth_; }
  void SetMinWidth(int width);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  const std::string& FieldName() const { return fieldName_; }
  void SetFieldName(std::string fieldName);
  Alignment HeaderAlignment() const { return headerAlignment_; }
  void SetHeaderAlignment(Alignment alignment);
  bool Editable() const { return editable_; }
  void SetEditable(bool editable);

  EditorKind Editor() const { return editor_; }
  // Makes the column a check box: checked shows a tick, unchecked shows none.
  void SetCheckBox(std::string checked, std::string unchecked);
  const std::string& CheckedValue() const { return checked_; }
  const std::string& UncheckedValue() const { return unchecked_; }

  SortOrder Sorting() const { return sortOrder_; }
  // Sorting one column unsorts every other column of the view.
  void SetSorting(SortOrder order);

  // Banded views: the band the column sits in (0 for plain views).
  int BandIndex() const { return bandIndex_; }
  void SetBandIndex(int band);

 private:
  friend class TableView;
  void Changed();
  TableView& view_;
  std::string name_;
  std::string caption_;
  int width_ = 64;
  int minWidth_ = 0;
  bool visible_ = true;
  std::string fieldName_;
  Alignment headerAlignment_ = Alignment::Left;
  bool editable_ = true;
  EditorKind editor_ = EditorKind::Text;
  std::string checked_;
  std::string unchecked_;
  SortOrder sortOrder_ = SortOrder::None;
  int bandIndex_ = 0;
};

}  // namespace korvo::grid
