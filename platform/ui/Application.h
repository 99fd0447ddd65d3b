// Application: owns the forms that have no other owner, dispatches every event handler (an
// exception escaping one goes to the installed exception handler; a silent abort is dropped),
// runs deferred releases, and holds the driver.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Event.h"

namespace korvo::ui {

class Driver;
class Form;

// An error of the driver itself (a UI script that cannot go on). It is not a std::exception so
// that screen code catching std::exception lets it pass; the dispatcher rethrows it to the
// driver's caller.
class KORVO_API DriverStop {
 public:
  explicit DriverStop(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

using ExceptionEvent = Event<Component*, const std::exception&>;

class KORVO_API Application : public Component {
 public:
  static Application& Instance();

  std::string ClassName() const override { return "TApplication"; }

  Driver& GetDriver() const;
  // Installs a driver (not owned); nullptr puts back the built-in one. Returns the previous.
  Driver* SetDriver(Driver* driver);

  // The exception handler (the module installs its translator).
  ExceptionEvent OnException;

  // Runs one event handler. An exception that escapes it goes to HandleException; once the
  // outermost handler has returned, deferred releases run.
  void Dispatch(Component* sender, const std::function<void()>& handler);
  // EAbort: dropped. Else the exception handler, or without one the default error box.
  void HandleException(Component* sender, std::exception_ptr error);
  // The default error box for an exception.
  void ShowException(const std::exception& error);
  bool InEvent() const { return dispatchDepth_ > 0; }

  // Lets the driver catch up and, when no handler is running, frees released forms.
  void ProcessMessages();

  // Forms currently shown, in the order they came up; the last one is on top.
  const std::vector<Form*>& ShownForms() const { return shown_; }
  Form* TopForm() const { return shown_.empty() ? nullptr : shown_.back(); }

  // Bookkeeping for Form.
  void FormShown(Form& form);
  void FormHidden(Form& form);
  void FormDestroyed(Form& form);
  void ReleaseLater(Form& form);
  void RunDeferredReleases();

  // Frees every component the application owns (for a clean end and between tests).
  void FreeOwned();

 private:
  Application();

  Driver* driver_ = nullptr;
  int dispatchDepth_ = 0;
  bool releasing_ = false;
  std::vector<Form*> shown_;
  std::vector<Form*> pendingRelease_;
};

// Installs a driver for a scope and puts the previous one back.
class KORVO_API DriverScope {
 public:
  explicit DriverScope(Driver& driver);
  ~DriverScope();
  DriverScope(const DriverScope&) = delete;
  DriverScope& operator=(const DriverScope&) = delete;

 private:
  Driver* previous_;
};

}  // namespace korvo::ui
