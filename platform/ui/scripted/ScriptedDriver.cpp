/*
 * Runs a script line by line through a table of commands and records the messages, reports, modal
 * forms and cursor changes it causes. RunOrThrow parses the whole script first, then Execute looks
 * up each command and hands it a CommandContext. When a command opens a modal form or a message
 * box, RunModal or ShowMessageBox nests a RunWhile loop inside that command. The nested loop takes
 * its lines from the same next_ counter, so a line run inside a form is not run again by the outer
 * loop.
 */
#include "platform/ui/scripted/ScriptedDriver.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridControl.h"
#include "platform/ui/Printable.h"

namespace korvo::ui::scripted {
namespace {

std::string Lower(std::string text) {
  // Goes through unsigned char because std::tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A file name from a report title: letters (accented ones too), digits, '-' and '_' kept, the
// rest '_'.
std::string FileNameOf(const std::string& title) {
  std::string name;
  // Bytes from 0x80 up are kept, so UTF-8 letters stay whole: "Vendas 01/24" gives "Vendas_01_24".
  for (unsigned char c : title) name += (std::isalnum(c) || c >= 0x80 || c == '-' || c == '_') ? char(c) : '_';
  return name.empty() ? "report" : name;
}

}  // namespace

// --- CommandContext ---

CommandContext::CommandContext(ScriptedDriver& driver, const ScriptLine& line, std::size_t firstArg)
    : driver_(driver), line_(line), firstArg_(firstArg) {}

// Cannot wrap below zero: Execute passes firstArg 2 only for a line of two or more words, and
// ParseScript drops lines without words.
std::size_t CommandContext::ArgCount() const { return line_.words.size() - firstArg_; }

const std::string& CommandContext::Arg(std::size_t index) const {
  // The index counts from 0 and the message from 1: Arg(1) on a line with one argument reports
  // "missing argument 2".
  if (index >= ArgCount()) Fail("missing argument " + std::to_string(index + 1));
  return line_.words[firstArg_ + index];
}

void CommandContext::NeedArgs(std::size_t count, const char* usage) const {
  if (ArgCount() != count) Fail(std::string("usage: ") + usage);
}

int CommandContext::IntArg(std::size_t index) const {
  const std::string& text = Arg(index);
  try {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    // The whole word must be used up: "12x" parses as 12 with used = 2 of 3 characters and falls
    // through to Fail, as does text that makes stoi throw for bad form or range.
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  Fail("not a number: " + text);
}

void CommandContext::Fail(const std::string& message) const {
  throw ScriptFailure(line_.number, message);
}

void CommandContext::ExpectEqual(const std::string& what, const std::string& expected,
                                 const std::string& actual) const {
  if (expected != actual) {
    Fail(what + ": expected " + Quoted(expected) + ", actual " + Quoted(actual));
  }
}

Form& CommandContext::TopForm() const {
  // Checked before the form, so Find and the lookups built on it also fail until the box is
  // answered.
  if (const MessageBoxRequest* box = driver_.TopMessage()) {
    Fail("a message box is open: " + Quoted(box->text));
  }
  Form* form = Application::Instance().TopForm();
  if (!form) Fail("no form is shown");
  return *form;
}

Component& CommandContext::Find(const std::string& name) const {
  Form& form = TopForm();
  // The form's own name is compared first, without regard to case, so it wins over a component of
  // the same name.
  if (Lower(form.Name()) == Lower(name)) return form;
  Component* component = form.FindComponentDeep(name);
  if (!component) Fail("no component " + name + " on form " + form.Name());
  return *component;
}

Control& CommandContext::FindControl(const std::string& name) const {
  // The cast is done on a pointer so that a component of another type gives null, and a script
  // failure, instead of std::bad_cast.
  auto* control = dynamic_cast<Control*>(&Find(name));
  if (!control) Fail(name + " is not a control");
  return *control;
}

GridControl& CommandContext::FindGrid(const std::string& name) const {
  auto* grid = dynamic_cast<GridControl*>(&Find(name));
  if (!grid) Fail(name + " is not a grid");
  return *grid;
}

std::ostream& CommandContext::Out() const { return driver_.Out(); }

// --- ScriptedDriver ---

ScriptedDriver::ScriptedDriver() : out_(nullptr) {
  RegisterScreenCommands();
  // getenv returns null for an unset variable; the folder then stays empty and no PDF is written.
  if (const char* folder = std::getenv("KORVO_REPORT_FOLDER")) outputFolder_ = folder;
}
ScriptedDriver::~ScriptedDriver() = default;

// The qualifier is needed: inside the class the plain name finds this member, which takes no
// argument.
void ScriptedDriver::RegisterScreenCommands() { scripted::RegisterScreenCommands(*this); }

void ScriptedDriver::Register(const std::string& key, Command command) {
  commands_[Lower(key)] = std::move(command);
}

bool ScriptedDriver::HasCommand(const std::string& key) const {
  return commands_.count(Lower(key)) != 0;
}

void ScriptedDriver::RunOrThrow(const std::string& script, std::ostream& out) {
  // Parsed before anything runs, so an unterminated quote on the last line stops the script before
  // its first command.
  lines_ = ParseScript(script);
  next_ = 0;
  currentLine_ = 0;
  out_ = &out;
  // Resets the run on every way out, exceptions included. currentLine_ is left alone because Run
  // still needs it for its error text.
  struct Done {
    ScriptedDriver& driver;
    ~Done() {
      driver.out_ = nullptr;
      driver.lines_.clear();
      driver.next_ = 0;
    }
  } done{*this};
  while (next_ < lines_.size()) Execute(lines_[next_++]);
}

int ScriptedDriver::Run(const std::string& script, std::ostream& out, std::ostream& err) {
  try {
    RunOrThrow(script, out);
    return 0;
  } catch (const DriverStop& stop) {
    err << stop.Message() << '\n';
  } catch (const std::exception& error) {
    err << "line " << currentLine_ << ": " << error.what() << '\n';
  }
  return 1;
}

void ScriptedDriver::Execute(const ScriptLine& line) {
  currentLine_ = line.number;
  const Command* command = nullptr;
  std::size_t firstArg = 1;
  if (line.words.size() >= 2) {
    // The two-word key is tried first, so "expect message" wins over a plain "expect". With it the
    // arguments start at word 2, otherwise at word 1.
    auto it = commands_.find(Lower(line.words[0]) + " " + Lower(line.words[1]));
    if (it != commands_.end()) {
      command = &it->second;
      firstArg = 2;
    }
  }
  if (!command) {
    auto it = commands_.find(Lower(line.words[0]));
    if (it == commands_.end()) {
      throw ScriptFailure(line.number, "unknown command: " + line.source);
    }
    command = &it->second;
  }
  CommandContext context(*this, line, firstArg);
  try {
    (*command)(context);
  } catch (const DriverStop&) {
    throw;
  } catch (const std::exception& error) {
    // A host command (a statement, say) failed outside any screen handler.
    throw ScriptFailure(line.number, error.what());
  }
}

void ScriptedDriver::RunWhile(const std::function<bool()>& stillOpen, const std::string& what) {
  while (stillOpen()) {
    if (next_ >= lines_.size()) {
      throw ScriptFailure(currentLine_, "the script ended while " + what + " was still open");
    }
    Execute(lines_[next_++]);
  }
}

void ScriptedDriver::RunModal(Form& form) {
  modalForms_.push_back(form.Name());
  // The form must come in with mr::None; with a result already set, no line would run.
  RunWhile([&form] { return form.ModalResult() == mr::None; }, "form " + form.Name());
}

int ScriptedDriver::ShowMessageBox(const MessageBoxRequest& request) {
  ShownMessage shown{request.type, request.title, request.text, {}, mr::None};
  for (const auto& button : request.buttons) shown.buttons.push_back(button.caption);
  // Recorded before the box is answered, so the script can inspect it while open; answer stays
  // mr::None until then.
  messages_.push_back(shown);
  const std::size_t record = messages_.size() - 1;
  boxes_.push_back({&request});
  // Kept as an index, not a reference: a box opened from within this one grows boxes_ and may move
  // its elements.
  const std::size_t index = boxes_.size() - 1;
  struct Pop {
    std::vector<OpenBox>& boxes;
    ~Pop() { boxes.pop_back(); }
  } pop{boxes_};
  RunWhile([this, index] { return boxes_[index].answer == mr::None; },
           "the message box " + Quoted(request.text));
  messages_[record].answer = boxes_[index].answer;
  // The value is copied before pop removes the entry.
  return boxes_[index].answer;
}

std::ostream& ScriptedDriver::Out() const { return out_ ? *out_ : std::cout; }

const MessageBoxRequest* ScriptedDriver::TopMessage() const {
  return boxes_.empty() ? nullptr : boxes_.back().request;
}

void ScriptedDriver::Answer(const CommandContext& context, int result) {
  if (boxes_.empty()) context.Fail("no message box is open");
  OpenBox& box = boxes_.back();
  std::string offered;
  for (const auto& button : box.request->buttons) {
    if (button.result == result) {
      // This only marks the box; ShowMessageBox returns once the current line has finished and
      // RunWhile tests the answer.
      box.answer = result;
      return;
    }
    offered += (offered.empty() ? "" : ", ") + std::string(ButtonKey(button.button));
  }
  context.Fail("the message box " + Quoted(box.request->text) + " has no such button; it offers " +
               offered);
}

void ScriptedDriver::CursorChanged(Cursor cursor) { cursors_.push_back(cursor); }

// A headless run has neither a preview window nor a printer: with an output folder, what
// would have been shown or printed goes there as a PDF file named after the report.
void ScriptedDriver::RecordReport(const Printable& document, bool printed) {
  ShownReport report{document.Title(), document.PageCount(), printed, ""};
  if (!outputFolder_.empty()) {
    report.pdfPath = outputFolder_ + "/" + FileNameOf(report.title) + ".pdf";
    // Written before the output line and the record, so a PDF that fails with an exception is not
    // listed as shown.
    document.WritePdf(report.pdfPath);
  }
  Out() << (printed ? "printed " : "previewed ") << Quoted(report.title) << ", " << report.pages
        << (report.pages == 1 ? " page" : " pages") << (report.pdfPath.empty() ? "" : " in " + report.pdfPath) << '\n';
  reports_.push_back(report);
}

void ScriptedDriver::PreviewReport(const Printable& document) { RecordReport(document, false); }
void ScriptedDriver::PrintReport(const Printable& document) { RecordReport(document, true); }

void ScriptedDriver::ClearRecords() {
  messages_.clear();
  reports_.clear();
  modalForms_.clear();
  cursors_.clear();
}

}  // namespace korvo::ui::scripted
