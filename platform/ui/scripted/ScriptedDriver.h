// The headless UI driver: runs a UI script against the screens and records what they showed.
// A modal form or message box runs the following script lines until it closes; one left open
// when the script ends fails the script instead of waiting.
//
// Commands live in a table keyed by their first word, or by their first two words for a
// family such as "expect message"; the host adds its own (open, sync, sql, query,
// expect value) with Register.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Driver.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/scripted/ScriptFailure.h"
#include "platform/ui/scripted/ScriptLine.h"

namespace korvo::ui {
class Component;
class Control;
class Form;
class GridControl;
}  // namespace korvo::ui

namespace korvo::db {
class Field;
}

namespace korvo::ui::scripted {

class ScriptedDriver;

// What a command sees: its arguments, the screen on top, the output, and failing helpers.
class KORVO_API CommandContext {
 public:
  CommandContext(ScriptedDriver& driver, const ScriptLine& line, std::size_t firstArg);

  ScriptedDriver& Driver() const { return driver_; }
  const ScriptLine& Line() const { return line_; }
  std::size_t ArgCount() const;
  const std::string& Arg(std::size_t index) const;
  // Fails unless there are exactly count arguments; usage shows the expected form.
  void NeedArgs(std::size_t count, const char* usage) const;
  int IntArg(std::size_t index) const;

  [[noreturn]] void Fail(const std::string& message) const;
  // Fails with "<what>: expected "<expected>", actual "<actual>"" when they differ.
  void ExpectEqual(const std::string& what, const std::string& expected,
                   const std::string& actual) const;

  // The form on top; fails when there is none or a message box covers it.
  Form& TopForm() const;
  // A component of the form on top by name (the form itself too); fails when absent.
  Component& Find(const std::string& name) const;
  Control& FindControl(const std::string& name) const;
  GridControl& FindGrid(const std::string& name) const;
  std::ostream& Out() const;

 private:
  ScriptedDriver& driver_;
  const ScriptLine& line_;
  std::size_t firstArg_;
};

using Command = std::function<void(CommandContext&)>;

// What the screens showed, in order.
struct ShownMessage {
  MsgType type;
  std::string title;
  std::string text;
  std::vector<std::string> buttons;  // captions as shown
  int answer = mr::None;
};

struct ShownReport {
  std::string title;
  int pages = 0;
  bool printed = false;  // false: previewed
  std::string pdfPath;   // where the preview was written, if anywhere
};

class KORVO_API ScriptedDriver : public Driver {
 public:
  ScriptedDriver();
  ~ScriptedDriver() override;

  // Adds or replaces a command. key is one word ("open") or two ("expect value").
  void Register(const std::string& key, Command command);
  bool HasCommand(const std::string& key) const;

  // Runs a whole script; 0 on success. On failure writes "line N: ..." to err and returns 1.
  int Run(const std::string& script, std::ostream& out, std::ostream& err);
  // The same, throwing ScriptFailure.
  void RunOrThrow(const std::string& script, std::ostream& out);

  // Where reports previewed or printed are written as PDF (named after their titles); empty:
  // not written. Starts as the environment's KORVO_REPORT_FOLDER; a script sets it with
  // `report folder "FOLDER"`.
  void SetOutputFolder(std::string folder) { outputFolder_ = std::move(folder); }

  const std::vector<ShownMessage>& Messages() const { return messages_; }
  const std::vector<ShownReport>& Reports() const { return reports_; }
  const std::vector<std::string>& ModalForms() const { return modalForms_; }
  const std::vector<Cursor>& Cursors() const { return cursors_; }
  void ClearRecords();

  // --- for commands ---
  // The message box on top, or nullptr.
  const MessageBoxRequest* TopMessage() const;
  // Answers the message box on top; fails when none is open or it has no such button.
  void Answer(const CommandContext& context, int result);
  // The script's output (standard output outside a run).
  std::ostream& Out() const;
  // The line being run (0 before the first).
  int CurrentLine() const { return currentLine_; }

  // --- Driver ---
  void RunModal(Form& form) override;
  int ShowMessageBox(const MessageBoxRequest& request) override;
  void CursorChanged(Cursor cursor) override;
  void PreviewReport(const Printable& document) override;
  void PrintReport(const Printable& document) override;

 private:
  struct OpenBox {
    const MessageBoxRequest* request;
    int answer = mr::None;
  };

  void RegisterScreenCommands();
  // Runs lines while stillOpen(); at the end of the script fails naming what is still open.
  void RunWhile(const std::function<bool()>& stillOpen, const std::string& what);
  void Execute(const ScriptLine& line);
  void RecordReport(const Printable& document, bool printed);

  std::map<std::string, Command> commands_;
  std::vector<ScriptLine> lines_;
  std::size_t next_ = 0;
  int currentLine_ = 0;
  std::ostream* out_ = nullptr;
  std::vector<OpenBox> boxes_;
  std::vector<ShownMessage> messages_;
  std::vector<ShownReport> reports_;
  std::vector<std::string> modalForms_;
  std::vector<Cursor> cursors_;
  std::string outputFolder_;
};

// The screen-command set, for a host that builds its own table on a driver.
KORVO_API void RegisterScreenCommands(ScriptedDriver& driver);

// A readable picture of a form: its controls with their states and texts, menus, grid rows.
KORVO_API void DumpForm(const Form& form, std::ostream& out);
KORVO_API void DumpMessage(const MessageBoxRequest& request, std::ostream& out);

}  // namespace korvo::ui::scripted
