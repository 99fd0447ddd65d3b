// The component model without a screen: ownership and class names, menus and shortcuts, the
// key path and the Enter rule, event slots, closing, exception dispatch and deferred release.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Screen.h"
#include "tests/ui/SampleForm.h"

namespace korvo::ui::test {
namespace {

// Logs "Name:aspect;" for every change a peer hears.
class RecordingPeer : public ComponentPeer {
 public:
  // Both arguments are kept by reference, so the component and the log string must outlive the
  // peer; the log is the driver's own changes member.
  RecordingPeer(Component& component, std::string& log) : component_(component), log_(log) {}
  void Changed(Aspect aspect) override {
    log_ += component_.Name() + ":" + std::to_string(static_cast<int>(aspect)) + ";";
  }

 private:
  Component& component_;
  std::string& log_;
};

// Keeps peer creation, change notices, boxes and cursors in separate members, so a test can clear
// or compare one record without disturbing the others.
class RecordingDriver : public Driver {
 public:
  std::unique_ptr<ComponentPeer> CreatePeer(Component& component) override {
    created += component.Name() + ";";
    return std::make_unique<RecordingPeer>(component, changes);
  }
  std::string created;
  std::string changes;
  int ShowMessageBox(const MessageBoxRequest& request) override {
    boxes.push_back(request.title + ": " + request.text);
    // The base driver still supplies the answer, so recording a box changes nothing for the code
    // that raised it.
    return Driver::ShowMessageBox(request);
  }
  void CursorChanged(Cursor cursor) override { cursors.push_back(cursor); }
  std::vector<std::string> boxes;
  std::vector<Cursor> cursors;
};

class ModelTest : public ::testing::Test {
 protected:
  // The application object is shared by all tests, so whatever one test leaves there would reach
  // the next. TearDown runs before the fixture's members are destroyed, so forms freed here still
  // find the driver alive. The exception handler is cleared first because it may refer to locals
  // of a test body that has already ended, as in ExceptionDispatch.
  void TearDown() override {
    Application::Instance().OnException.Clear();
    Application::Instance().FreeOwned();
  }
  // A shown sample form owned by the application.
  template <class T = SampleForm>
  T& ShownForm() {
    T* form = CreateForm<T>(nullptr);
    form->Show();
    return *form;
  }
  RecordingDriver driver;
  // Declared after driver, so it is built from a live driver and destroyed before it; the order of
  // these two members matters.
  DriverScope scope{driver};
};

// Lookup ignores case, so "b_novo" finds B_Novo, and an unknown name gives null. Class names are
// the T-prefixed ones, not the C++ type names.
TEST_F(ModelTest, ComponentsKeepCreationOrderFindByNameAndReportClassNames) {
  auto form = MakeForm<SampleForm>();
  EXPECT_EQ(form->Components()[0], form->ToolBar1);
  EXPECT_EQ(form->FindComponent("b_novo"), form->B_Novo);
  EXPECT_EQ(form->FindComponent("Nothing"), nullptr);
  EXPECT_EQ(form->B_Novo->ClassName(), "TSpeedButton");
  EXPECT_EQ(form->Novo1->ClassName(), "TMenuItem");
  EXPECT_EQ(form->Grid1->ClassName(), "TDBGrid");
  EXPECT_EQ(form->Memo1->ClassName(), "TMemo");
  // Freeing a component takes it out of its owner's list and out of the tab order, which is why
  // Grid1 follows Edit1 below. The form's Memo1 member still holds the old pointer and must not be
  // used after this.
  form->Memo1->Free();
  EXPECT_EQ(form->FindComponent("Memo1"), nullptr);
  form->Show();
  EXPECT_EQ(form->FindNextControl(form->Edit1, true, true), form->Grid1);
}

// Builds the same text as RecordingPeer::Changed, so the two formats have to change together.
std::string Change(const char* name, Aspect aspect) {
  return std::string(name) + ":" + std::to_string(static_cast<int>(aspect)) + ";";
}

// A container gets its peer before its contents: the form, ToolBar1, the toolbar's two buttons,
// then the other controls. The pop-up menu and its items come last, although the form's
// constructor creates them before the edits.
TEST_F(ModelTest, PeersComeWithShowingParentsFirstAndHearEveryChange) {
  auto form = MakeForm<SampleForm>();
  form->B_Novo->SetCaption("&New");
  EXPECT_EQ(driver.created, "");  // nothing on screen before the form is shown
  form->Show();
  EXPECT_EQ(driver.created,
            "F_Sample;ToolBar1;B_Novo;B_Sair;Edit1;Memo1;Grid1;Edit2;PopupMenu1;Novo1;Sair1;");
  // Drops whatever showing the form logged, so the exact comparison below covers just the changes
  // made here.
  driver.changes.clear();
  form->B_Novo->SetEnabled(false);
  form->Novo1->SetEnabled(false);
  form->Edit1->SetText("x");
  form->Grid1->SetSelectedIndex(2);
  form->Edit2->SetBounds(1, 2, 3, 4);
  auto* late = Create<Label>(form.get(), "Label1");
  late->SetParent(form.get());  // placed on a shown form: gets its peer at once
  EXPECT_EQ(driver.changes, Change("B_Novo", Aspect::Enabled) + Change("Novo1", Aspect::Enabled) +
                                Change("Edit1", Aspect::Text) + Change("Grid1", Aspect::Selection) +
                                Change("Edit2", Aspect::Bounds) + Change("Label1", Aspect::Parent));
  EXPECT_EQ(late->Peer() != nullptr, true);
  driver.changes.clear();
  EXPECT_EQ(form->ActiveControl(), form->Edit1);  // the first control in tab order
  // The control that loses the focus is notified before the one that gains it.
  form->Edit2->SetFocus();
  EXPECT_EQ(driver.changes, Change("Edit1", Aspect::Focus) + Change("Edit2", Aspect::Focus));
}

// Two constructors run for this form, yet the create event is logged once. A further derived C++
// class still reports the class name of a plain form.
TEST_F(ModelTest, CreateEventRunsOnTheMostDerivedFormOnce) {
  auto form = MakeForm<DerivedSampleForm>();
  EXPECT_EQ(form->log, "FormCreate;");
  EXPECT_EQ(form->ClassName(), "TForm");
}

// Top and bottom panels take the full width, the left one takes its share of the height between
// them, and the client panel gets the rest, even though it is docked first here. At 400 x 300 that
// leaves 400 - 50 = 350 by 300 - 37 - 20 = 243, starting at (50, 37).
TEST_F(ModelTest, DockedControlsShareTheParentsClientArea) {
  auto form = MakeForm<Form>();
  form->SetClientSize(400, 300);
  auto dock = [&form](const char* name, Align align, int width, int height) {
    auto* panel = Create<Panel>(form.get(), name);
    // The size is set before the alignment because docking keeps one side of it: the height for
    // Top and Bottom, the width for Left. The value 10 passed for the other side is overwritten by
    // the layout.
    panel->SetBounds(0, 0, width, height);
    panel->SetParent(form.get());
    panel->SetAlign(align);
    return panel;
  };
  Panel* client = dock("Client", Align::Client, 10, 10);
  Panel* top = dock("Top", Align::Top, 10, 37);
  dock("Bottom", Align::Bottom, 10, 20);
  dock("Left", Align::Left, 50, 10);
  EXPECT_EQ(client->BoundsRect(), (Bounds{50, 37, 350, 243}));
  form->SetClientSize(500, 400);
  EXPECT_EQ(client->BoundsRect(), (Bounds{50, 37, 450, 343}));
  // Hiding a docked panel gives its strip back at once: the client moves up to 0 and grows to 400
  // - 20 = 380. The hidden panel keeps the width of 500 from the last layout.
  top->SetVisible(false);
  EXPECT_EQ(client->BoundsRect(), (Bounds{50, 0, 450, 380}));
  EXPECT_EQ(top->Width(), 500);
}

// Parsing ignores case, while the shown text has one fixed spelling: "ctrl+s" comes back as
// "Ctrl+S". Function keys are numbered consecutively from F1, so F4 is key::F1 + 3.
TEST(Keys, ParseAndShowShortcuts) {
  const struct {
    const char* text;
    int key;
    unsigned modifiers;
    const char* shown;
  } cases[] = {
      {"Enter", key::Enter, NoModifier, "Enter"},  {"esc", key::Escape, NoModifier, "Esc"},
      {"Ins", key::Insert, NoModifier, "Ins"},     {"Ctrl+F", 'F', Ctrl, "Ctrl+F"},
      {"Alt+F4", key::F1 + 3, Alt, "Alt+F4"},      {"Alt+Enter", key::Enter, Alt, "Alt+Enter"},
      {"Ctrl+Del", key::Delete, Ctrl, "Ctrl+Del"}, {"F3", key::F1 + 2, NoModifier, "F3"},
      {"Shift+Tab", key::Tab, Shift, "Shift+Tab"}, {"ctrl+s", 'S', Ctrl, "Ctrl+S"},
  };
  for (const auto& c : cases) {
    const auto stroke = ParseKeyStroke(c.text);
    // ASSERT rather than EXPECT, because the lines below dereference the result.
    ASSERT_TRUE(stroke) << c.text;
    EXPECT_EQ(stroke->key, c.key) << c.text;
    EXPECT_EQ(stroke->modifiers, c.modifiers) << c.text;
    EXPECT_EQ(KeyStrokeText(*stroke), c.shown);
  }
  // Rejected in turn: empty text, a modifier without a key, an unknown modifier, a function key
  // out of range, and a key name with a letter too many, which a prefix match would accept.
  for (const char* bad : {"", "Ctrl+", "Hyper+A", "F13", "Enterr"}) {
    EXPECT_FALSE(ParseKeyStroke(bad)) << bad;
  }
}

// Ins belongs to Novo1, whose handler clicks B_Novo, so the button's log entry proves the whole
// chain ran. With the item disabled the key does nothing, and in no case does it leave text in
// Edit1.
TEST_F(ModelTest, ShortcutsRunEnabledMenuItemsAnywhereInTheWindow) {
  const struct {
    bool enabled;
    const char* focus;
    const char* expectedLog;
  } cases[] = {
      {true, nullptr, "B_NovoClick;"},
      {true, "Edit1", "B_NovoClick;"},
      {true, "Grid1", "B_NovoClick;"},
      {false, "Edit1", ""},
  };
  for (const auto& c : cases) {
    auto& form = ShownForm();
    // Creating and showing the form has already logged its own events.
    form.log.clear();
    form.Novo1->SetEnabled(c.enabled);
    if (c.focus) dynamic_cast<Control*>(form.FindComponent(c.focus))->SetFocus();
    form.UserKey(*ParseKeyStroke("Ins"));
    EXPECT_EQ(form.log, c.expectedLog) << "enabled " << c.enabled << " focus " << (c.focus ? c.focus : "-");
    EXPECT_EQ(form.Edit1->Text(), "");
    form.Free();
  }
}

// Esc runs Sair1, which clicks B_Sair, which calls Close. With no close handler set the form is
// merely hidden, so the reference stays valid and the same form can be shown again.
TEST_F(ModelTest, EscClosesThroughTheMenuAndTheDerivedButtonHandlerRuns) {
  auto& form = ShownForm<DerivedSampleForm>();
  form.Edit1->SetFocus();
  form.UserKey(*ParseKeyStroke("Esc"));
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(Application::Instance().TopForm(), nullptr);

  form.Show();
  form.log.clear();
  form.UserKey(*ParseKeyStroke("Ins"));  // menu item -> button click -> derived -> base
  EXPECT_EQ(form.log, "Derived;B_NovoClick;");
}

// The saved handler survives clearing the slot. The form is shown twice but logs FormShow once,
// for the second time, when the handler is back.
TEST_F(ModelTest, ShowSlotCanBeDetachedAndReattached) {
  auto form = MakeForm<SampleForm>();
  const auto saved = form->OnShow.Get();
  form->OnShow.Clear();
  form->Show();
  form->Hide();
  form->OnShow = saved;
  form->Show();
  EXPECT_EQ(form->log, "FormCreate;FormShow;");
}

// The form's key handler adds what it sees to previewed. Switching the preview off must not stop
// the characters from reaching the edit.
TEST_F(ModelTest, KeyPreviewDecidesWhetherTheFormSeesKeysOfTheFocusedControl) {
  for (const bool preview : {true, false}) {
    auto& form = ShownForm();
    form.SetKeyPreview(preview);
    form.Edit1->SetFocus();
    form.UserType(*form.Edit1, "ab");
    EXPECT_EQ(form.previewed, preview ? "ab" : "") << preview;
    EXPECT_EQ(form.Edit1->Text(), "ab");
    form.Free();
  }
}

// The grid has three columns, so from index 2 the next would be 3, which is not below the count,
// and the handler goes back to 0. From Edit1 the focus lands on the memo, yet its text stays "x":
// the handler zeroes the key, so the memo does not receive it as a new line.
TEST_F(ModelTest, EnterRule) {
  const struct {
    const char* focus;
    int column;
    const char* expectedFocus;
    int expectedColumn;
    const char* expectedMemo;
  } cases[] = {
      {"Grid1", 0, "Grid1", 1, "x"},       // next column
      {"Grid1", 2, "Grid1", 0, "x"},       // last column wraps to the first
      {"Memo1", 0, "Memo1", 0, "x\n"},     // a new line in the memo
      {"Edit1", 0, "Memo1", 0, "x"},       // next control in tab order, nothing typed
      {"Edit2", 0, "Edit1", 0, "x"},       // wraps to the first control
  };
  for (const auto& c : cases) {
    auto& form = ShownForm();
    form.Memo1->SetText("x");
    form.Grid1->SetSelectedIndex(c.column);
    dynamic_cast<Control*>(form.FindComponent(c.focus))->SetFocus();
    form.UserKey(*ParseKeyStroke("Enter"));
    EXPECT_EQ(form.ActiveControl()->Name(), c.expectedFocus) << c.focus;
    EXPECT_EQ(form.Grid1->SelectedIndex(), c.expectedColumn) << c.focus;
    EXPECT_EQ(form.Memo1->Text(), c.expectedMemo) << c.focus;
    EXPECT_EQ(form.Edit1->Text(), "") << c.focus;
    form.Free();
  }
}

// In UTF-8 each of these letters takes two bytes, so a limit counted in bytes would cut the second
// one in half. Text that is partly cut off still counts as accepted; a read-only edit refuses it
// outright.
TEST_F(ModelTest, TypedTextRespectsReadOnlyAndMaxLengthInCharacters) {
  auto& form = ShownForm();
  form.Edit1->SetMaxLength(3);
  EXPECT_TRUE(form.UserType(*form.Edit1, "ãéíóú"));
  EXPECT_EQ(form.Edit1->Text(), "ãéí");
  form.Edit2->SetReadOnly(true);
  EXPECT_FALSE(form.UserType(*form.Edit2, "x"));
  EXPECT_FALSE(form.Edit2->UserSetText("x"));
  EXPECT_EQ(form.Edit2->Text(), "");
}

// Memo1 and Grid1 lie between the two edits in tab order, so one disabled and one hidden control
// are passed over in both directions.
TEST_F(ModelTest, TabSkipsControlsThatCannotTakeTheFocus) {
  auto& form = ShownForm();
  form.Memo1->SetEnabled(false);
  form.Grid1->SetVisible(false);
  form.Edit1->SetFocus();
  form.UserKey(*ParseKeyStroke("Tab"));
  EXPECT_EQ(form.ActiveControl(), form.Edit2);
  form.UserKey(*ParseKeyStroke("Shift+Tab"));
  EXPECT_EQ(form.ActiveControl(), form.Edit1);
}

TEST_F(ModelTest, CloseActionDecidesWhatClosingDoes) {
  bool destroyed = false;
  auto& form = ShownForm();
  // The form's destroy handler sets this flag, so it must outlive the form. After the second close
  // the form reference is dead, and the checks rely on the flag and the application instead.
  form.destroyed = &destroyed;
  form.OnClose = [](Component*, CloseAction& action) { action = CloseAction::None; };
  form.UserClose();
  EXPECT_TRUE(form.Visible());
  form.OnClose = [](Component*, CloseAction& action) { action = CloseAction::Free; };
  form.UserClose();  // released once the close event has been handled
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Application::Instance().TopForm(), nullptr);
}

// A silent abort shows no box and reaches no handler. Other standard exceptions go to the handler
// if there is one, otherwise to an error box. A thrown int cannot be passed as std::exception, so
// it ends in a box with a fixed text even when a handler is installed.
TEST_F(ModelTest, ExceptionDispatch) {
  const struct {
    const char* name;
    bool handler;
    std::function<void()> fault;
    std::vector<std::string> boxes;
    std::string handled;
  } cases[] = {
      {"silent abort", true, [] { db::abortSilently(); }, {}, ""},
      {"silent abort, no handler", false, [] { db::abortSilently(); }, {}, ""},
      {"handler installed", true, [] { throw std::runtime_error("boom"); }, {}, "boom"},
      {"no handler", false, [] { throw std::runtime_error("boom"); }, {"Error: boom"}, ""},
      {"not an exception", true, [] { throw 42; }, {"Error: Unknown exception"}, ""},
  };
  for (const auto& c : cases) {
    std::string handled;
    if (c.handler) {
      // Captures a local of this loop pass; the next pass replaces or clears the handler before
      // another fault is raised, and TearDown clears the last one.
      Application::Instance().OnException = [&handled](Component*, const std::exception& e) {
        handled = e.what();
      };
    } else {
      Application::Instance().OnException.Clear();
    }
    driver.boxes.clear();
    auto& form = ShownForm();
    form.B_Novo->OnClick = [&c](Component*) { c.fault(); };
    // The exception is dealt with inside the click, so the call returns true instead of throwing
    // into the test.
    EXPECT_TRUE(form.B_Novo->UserClick());
    EXPECT_EQ(driver.boxes, c.boxes) << c.name;
    EXPECT_EQ(handled, c.handled) << c.name;
    form.Free();
  }
}

TEST_F(ModelTest, ReleaseWaitsUntilTheEventHasBeenHandled) {
  bool destroyed = false;
  auto& form = ShownForm();
  form.destroyed = &destroyed;
  // Starts as false so that the test also fails if the handler never runs.
  bool aliveAfterRelease = false;
  form.B_Novo->OnClick = [&](Component*) {
    form.Release();
    Application::Instance().ProcessMessages();  // inside a handler: nothing is freed yet
    aliveAfterRelease = !destroyed;
    // Writes to the form after its release, which is valid because destruction waits until the
    // handler has returned.
    form.log += "after release;";
  };
  form.B_Novo->UserClick();
  EXPECT_TRUE(aliveAfterRelease);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Application::Instance().ComponentCount(), 0);
}

// RecordingDriver adds nothing for modal forms, so the base driver ends the modal state at once
// instead of waiting for input that cannot come.
TEST_F(ModelTest, ModalFormWithoutScreenEndsWithCancel) {
  auto form = MakeForm<SampleForm>();
  EXPECT_EQ(form->ShowModal(), mr::Cancel);
  EXPECT_FALSE(form->Visible());
}

TEST_F(ModelTest, CursorGuardPutsTheDefaultCursorBackWhenWorkFails) {
  try {
    // Declared inside the try block, so unwinding destroys the guard and restores the cursor
    // before the catch clause is entered.
    CursorGuard wait;
    EXPECT_EQ(Screen::GetCursor(), Cursor::SQLWait);
    throw std::runtime_error("statement failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Screen::GetCursor(), Cursor::Default);
  EXPECT_EQ(driver.cursors, (std::vector<Cursor>{Cursor::SQLWait, Cursor::Default}));
}

// Texts are looked up by their default English wording, and a missing entry or a null table falls
// back to it. Buttons appear as Yes, No, Cancel although the caller lists No first. The literal
// results pin the numeric codes themselves, not just the names of the constants.
TEST(MessageBoxes, TitlesAndButtonsComeFromTheCallersTexts) {
  const MessageTexts portuguese{{"Confirm", "Confirmação"}, {"Yes", "&Sim"}, {"No", "&Não"}};
  const auto box = BuildMessageBox("Deseja excluir registro?", MsgType::Confirmation,
                                   {MsgButton::No, MsgButton::Yes, MsgButton::Cancel}, &portuguese);
  EXPECT_EQ(box.title, "Confirmação");
  ASSERT_EQ(box.buttons.size(), 3U);
  EXPECT_EQ(box.buttons[0].caption, "&Sim");
  EXPECT_EQ(box.buttons[0].result, 6);
  EXPECT_EQ(box.buttons[1].caption, "&Não");
  EXPECT_EQ(box.buttons[1].result, 7);
  EXPECT_EQ(box.buttons[2].caption, "Cancel");  // no text supplied: the default
  EXPECT_EQ(box.buttons[2].result, 2);
  EXPECT_EQ(box.defaultResult, mr::Yes);
  EXPECT_EQ(box.cancelResult, mr::Cancel);
  EXPECT_EQ(BuildMessageBox("x", MsgType::Warning, MsgButtons::Ok(), nullptr).title, "Warning");
}

}  // namespace
}  // namespace korvo::ui::test
