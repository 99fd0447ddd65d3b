// A small screen for the UI tests: a toolbar with two buttons mirrored by a pop-up menu, two
// edits, a memo and a classic grid, the Enter rule in its key handler, and an event log.
#pragma once

#include <string>

#include "platform/db/Errors.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdControls.h"

namespace korvo::ui::test {

class SampleForm : public Form {
 public:
  explicit SampleForm(Component* owner) : Form(owner) {
    SetName("F_Sample");
    SetCaption("Sample");
    SetKeyPreview(true);
    ToolBar1 = Create<ToolBar>(this, "ToolBar1");
    ToolBar1->SetParent(this);
    B_Novo = Button("B_Novo", "&Novo");
    B_Sair = Button("B_Sair", "&Sair");
    PopupMenu1 = Create<PopupMenu>(this, "PopupMenu1");
    Novo1 = PopupMenu1->Add("Novo1", "&Novo", "Ins");
    Sair1 = PopupMenu1->Add("Sair1", "&Sair", "Esc");
    SetPopupMenu(PopupMenu1);
    Edit1 = Place<Edit>("Edit1");
    Memo1 = Place<Memo>("Memo1");
    Grid1 = Place<DBGrid>("Grid1");
    Grid1->AddColumn("A");
    Grid1->AddColumn("B");
    Grid1->AddColumn("C");
    Edit2 = Place<Edit>("Edit2");

    OnCreate.Bind(this, &SampleForm::FormCreate);
    OnShow.Bind(this, &SampleForm::FormShow);
    OnKeyPress.Bind(this, &SampleForm::FormKeyPress);
    OnDestroy.Bind(this, &SampleForm::FormDestroy);
    B_Novo->OnClick.Bind(this, &SampleForm::B_NovoClick);
    B_Sair->OnClick.Bind(this, &SampleForm::B_SairClick);
    Novo1->OnClick.Bind(this, &SampleForm::Novo1Click);
    Sair1->OnClick.Bind(this, &SampleForm::Sair1Click);
  }

  virtual void FormCreate(Component*) { log += "FormCreate;"; }
  virtual void FormShow(Component*) { log += "FormShow;"; }
  virtual void FormDestroy(Component*) {
    if (destroyed) *destroyed = true;
  }
  virtual void B_NovoClick(Component*) { log += "B_NovoClick;"; }
  virtual void B_SairClick(Component*) { Close(); }
  virtual void Novo1Click(Component*) { B_Novo->Click(); }
  virtual void Sair1Click(Component*) { B_Sair->Click(); }

  // Enter: a classic grid moves to its next column (wrapping) and keeps the key; a memo keeps
  // it for a new line; any other control passes the focus on and swallows it.
  virtual void FormKeyPress(Component*, char32_t& key) {
    previewed += static_cast<char>(key);
    if (key != 13) return;
    Control* focused = ActiveControl();
    if (auto* grid = dynamic_cast<DBGrid*>(focused)) {
      const int next = grid->SelectedIndex() + 1;
      grid->SetSelectedIndex(next >= grid->ColumnCount() ? 0 : next);
    } else if (dynamic_cast<Memo*>(focused) == nullptr) {
      key = 0;
      SelectNext(focused, true, true);
    }
  }

  std::string log;
  std::string previewed;
  bool* destroyed = nullptr;

  ToolBar* ToolBar1;
  SpeedButton* B_Novo;
  SpeedButton* B_Sair;
  PopupMenu* PopupMenu1;
  MenuItem* Novo1;
  MenuItem* Sair1;
  Edit* Edit1;
  Memo* Memo1;
  DBGrid* Grid1;
  Edit* Edit2;

 private:
  SpeedButton* Button(const char* name, const char* caption) {
    auto* button = Create<SpeedButton>(this, name);
    button->SetParent(ToolBar1);
    button->SetCaption(caption);
    return button;
  }
  template <class T>
  T* Place(const char* name) {
    auto* control = Create<T>(this, name);
    control->SetParent(this);
    return control;
  }
};

// A screen derived from the sample that extends the new button's handler.
class DerivedSampleForm : public SampleForm {
 public:
  explicit DerivedSampleForm(Component* owner) : SampleForm(owner) { SetName("F_Derived"); }
  void B_NovoClick(Component* sender) override {
    log += "Derived;";
    SampleForm::B_NovoClick(sender);
  }
};

}  // namespace korvo::ui::test
