/*
 * Validates and stores a client's language before the derived class shows it, and leaves both
 * sides of the dispatcher link to Attach and Detach.
 */
#include "platform/lang/LanguageClient.h"

#include "platform/lang/Dispatcher.h"
#include "platform/lang/ELanguageError.h"

namespace korvo::lang {

LanguageClient::~LanguageClient() {
  if (dispatcher_ != nullptr) dispatcher_->Detach(*this);
}

void LanguageClient::SetActiveLanguage(LanguageId language) {
  if (!IsLanguage(language)) {
    throw ELanguageError("Language " + std::to_string(language) +
                         " does not exist: use 1 (Portuguese), 2 (Spanish) or 3 (English).");
  }
  // Set first, so an override can rely on ActiveLanguage(); it stays set if ApplyLanguage throws.
  active_ = language;
  ApplyLanguage(language);
}

void LanguageClient::SetDispatcher(Dispatcher* dispatcher) {
  if (dispatcher == dispatcher_) return;
  if (dispatcher_ != nullptr) dispatcher_->Detach(*this);
  if (dispatcher != nullptr) dispatcher->Attach(*this);
}

}  // namespace korvo::lang
