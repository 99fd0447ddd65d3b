/*
 * Keeps the list of attached clients and passes language switches on to them. The link is held on
 * both sides, in clients_ and in the client's dispatcher_, so attaching, detaching and destruction
 * update both.
 */
#include "platform/lang/Dispatcher.h"

#include "platform/lang/ELanguageError.h"
#include "platform/lang/LanguageClient.h"

#include <algorithm>
#include <exception>

namespace korvo::lang {

Dispatcher::Dispatcher(std::string name) : name_(std::move(name)) {}

Dispatcher::~Dispatcher() {
  for (LanguageClient* client : clients_) client->dispatcher_ = nullptr;
}

std::vector<std::string> Dispatcher::LanguageNames() const {
  std::vector<std::string> names;
  for (LanguageId id = kPortuguese; id <= kLanguageCount; ++id) names.push_back(LanguageName(id));
  return names;
}

void Dispatcher::SetActiveLanguage(LanguageId language) {
  if (!IsLanguage(language)) {
    throw ELanguageError("Language " + std::to_string(language) +
                         " does not exist: use 1 (Portuguese), 2 (Spanish) or 3 (English).");
  }
  // Stored before the walk, so a client attached during it, and therefore not in the snapshot,
  // still receives the new language from Attach.
  active_ = language;
  std::exception_ptr first_failure;
  // A component may leave while another one switches: walk a copy and skip those that left.
  const std::vector<LanguageClient*> snapshot = clients_;
  for (LanguageClient* client : snapshot) {
    // Compares addresses only and reads nothing from the client, which may have been destroyed by
    // now.
    if (!IsAttached(*client)) continue;
    try {
      client->SetActiveLanguage(language);
    } catch (...) {
      if (!first_failure) first_failure = std::current_exception();
    }
  }
  if (first_failure) std::rethrow_exception(first_failure);
}

void Dispatcher::Attach(LanguageClient& client) {
  // Attaching again is a no-op, which keeps each client in the list once.
  if (client.dispatcher_ == this) return;
  if (client.dispatcher_ != nullptr) client.dispatcher_->Detach(client);
  clients_.push_back(&client);
  client.dispatcher_ = this;
  // Comes last: if showing the texts throws, the client is already attached on both sides.
  client.SetActiveLanguage(active_);
}

void Dispatcher::Detach(LanguageClient& client) {
  clients_.erase(std::remove(clients_.begin(), clients_.end(), &client), clients_.end());
  if (client.dispatcher_ == this) client.dispatcher_ = nullptr;
}

bool Dispatcher::IsAttached(const LanguageClient& client) const {
  return std::find(clients_.begin(), clients_.end(), &client) != clients_.end();
}

}  // namespace korvo::lang
