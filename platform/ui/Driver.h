// The UI driver: the only way out of the model to a screen. Every operation has a default that
// needs no screen, so a driver overrides only what it renders. The headless driver lives in
// ui/scripted, the Qt one in ui/qt (one peer class per control kind, named after the model's).
#pragma once

#include <memory>
#include <string>

#include "platform/common/Export.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/MessageBox.h"

namespace korvo::ui {

class Component;
class ComponentPeer;
class Form;
class Printable;

class KORVO_API Driver {
 public:
  virtual ~Driver();

  // The peer of a component about to be shown; nullptr for none. Parents get their peers
  // before their children, a pop-up menu before its items.
  virtual std::unique_ptr<ComponentPeer> CreatePeer(Component& component);

  // Runs the modal loop of a shown form until form.ModalResult() is not None (the form's peer
  // hears Aspect::ModalResult when it changes). Default: nobody can answer, so Cancel.
  virtual void RunModal(Form& form);

  // Shows a message box and returns the result of the button pressed. Default: the box's
  // default button.
  virtual int ShowMessageBox(const MessageBoxRequest& request);

  // The clipboard's text. Default: kept in the driver.
  virtual void SetClipboardText(const std::string& text);
  virtual std::string ClipboardText();

  virtual void CursorChanged(Cursor cursor);
  // Lets the screen catch up (repaint, pending input); Application::ProcessMessages calls it.
  virtual void ProcessEvents();

  virtual void PreviewReport(const Printable& document);
  virtual void PrintReport(const Printable& document);

 private:
  std::string clipboard_;
};

}  // namespace korvo::ui
