// Something that shows texts in the active language and can follow a Dispatcher: a screen's
// language component. Attached, it takes the dispatcher's language at once and every later
// switch; detached, it keeps its own language and can still be switched on its own.
#pragma once

#include "platform/common/Export.h"
#include "platform/lang/Language.h"

namespace korvo::lang {

class Dispatcher;

class KORVO_API LanguageClient {
 public:
  LanguageClient() = default;
  virtual ~LanguageClient();
  LanguageClient(const LanguageClient&) = delete;
  LanguageClient& operator=(const LanguageClient&) = delete;

  LanguageId ActiveLanguage() const { return active_; }
  // Raises ELanguageError for a number that is no language; nothing changes then.
  void SetActiveLanguage(LanguageId language);

  Dispatcher* GetDispatcher() const { return dispatcher_; }
  // Attaches to the dispatcher (leaving any earlier one) or, with nullptr, detaches.
  void SetDispatcher(Dispatcher* dispatcher);

 protected:
  // Shows the texts of the language, which is already the active one.
  virtual void ApplyLanguage(LanguageId language) = 0;

 private:
  friend class Dispatcher;
  Dispatcher* dispatcher_ = nullptr;
  LanguageId active_ = kPortuguese;
};

}  // namespace korvo::lang
