/*
 * Runs event handlers under a nesting count and frees released forms only when no handler is
 * running, so a form can ask for its own release from inside one of its handlers. An exception
 * leaving a handler ends in OnException or an error box, while DriverStop passes through to the
 * caller. The lists of shown and pending forms hold plain pointers, so FormDestroyed has to take a
 * form out of both before its memory goes. The driver is a borrowed pointer too, which DriverScope
 * swaps and restores.
 */
#include "platform/ui/Application.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SilentAbort.h"

namespace korvo::ui {
namespace {

Driver& BuiltInDriver() {
  static Driver driver;
  return driver;
}

void Erase(std::vector<Form*>& forms, Form* form) {
  forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
}

}  // namespace

Application::Application() : Component(nullptr) { SetName("Application"); }

Application& Application::Instance() {
  // Never destroyed: forms may outlive static destruction order in a host process.
  static Application* application = new Application();
  return *application;
}

Driver& Application::GetDriver() const { return driver_ ? *driver_ : BuiltInDriver(); }

Driver* Application::SetDriver(Driver* driver) {
  Driver* previous = driver_;
  driver_ = driver;
  return previous;
}

void Application::Dispatch(Component* sender, const std::function<void()>& handler) {
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  };
  {
    Depth depth(dispatchDepth_);
    try {
      handler();
    } catch (const DriverStop&) {
      throw;
    } catch (...) {
      HandleException(sender, std::current_exception());
    }
  }
  // The block above has ended, so the count no longer includes this call. With one handler nested
  // in another it goes 1, 2, 1, 0: the inner call sees 1 and skips the releases, the outer one
  // sees 0 and runs them.
  if (dispatchDepth_ == 0) RunDeferredReleases();
}

void Application::HandleException(Component* sender, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const DriverStop&) {
    throw;
  } catch (const std::exception& e) {
    if (IsSilentAbort(e)) return;
    if (!OnException) {
      ShowException(e);
      return;
    }
    try {
      OnException(sender, e);
    } catch (const DriverStop&) {
      throw;
    } catch (const std::exception& inner) {
      // The handler itself failed: fall back to the default box rather than loop.
      if (!IsSilentAbort(inner)) ShowException(inner);
    } catch (...) {
      ShowException(std::runtime_error("Unknown error in the exception handler"));
    }
  } catch (...) {
    // Not an exception object: the default display, never the installed handler.
    ShowException(std::runtime_error("Unknown exception"));
  }
}

void Application::ShowException(const std::exception& error) {
  MessageDlg(error.what(), MsgType::Error, MsgButtons::Ok());
}

void Application::ProcessMessages() {
  GetDriver().ProcessEvents();
  if (dispatchDepth_ == 0) RunDeferredReleases();
}

void Application::FormShown(Form& form) {
  // Removing the form first keeps it listed once and moves it to the top: showing A, B and A again
  // leaves B, A.
  Erase(shown_, &form);
  shown_.push_back(&form);
}

void Application::FormHidden(Form& form) { Erase(shown_, &form); }

void Application::FormDestroyed(Form& form) {
  Erase(shown_, &form);
  Erase(pendingRelease_, &form);
}

void Application::ReleaseLater(Form& form) {
  if (std::find(pendingRelease_.begin(), pendingRelease_.end(), &form) == pendingRelease_.end()) {
    pendingRelease_.push_back(&form);
  }
}

void Application::RunDeferredReleases() {
  // Freeing runs destroy handlers through Dispatch, which calls back here.
  if (releasing_) return;
  releasing_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{releasing_};
  // A form still in its modal loop stays queued until the loop has returned.
  while (true) {
    auto it = std::find_if(pendingRelease_.begin(), pendingRelease_.end(),
                           [](Form* form) { return !form->Modal(); });
    if (it == pendingRelease_.end()) return;
    Form* form = *it;
    // Taken off the list before Free, whose destroy handlers may change the list; for the same
    // reason each round searches from the start.
    pendingRelease_.erase(it);
    form->Free();
  }
}

void Application::FreeOwned() {
  DestroyComponents();
  pendingRelease_.clear();
  shown_.clear();
}

// Nested scopes must end in reverse order, since each puts back the driver it found.
DriverScope::DriverScope(Driver& driver)
    : previous_(Application::Instance().SetDriver(&driver)) {}

DriverScope::~DriverScope() { Application::Instance().SetDriver(previous_); }

}  // namespace korvo::ui
