// The language dispatcher: one active language for every attached screen. Setting its active
// language switches every attached language component at once.
//
// Either side may go first: a component that is destroyed leaves its dispatcher, and a
// dispatcher that is destroyed lets go of its components, which keep their last language.
#pragma once

#include "platform/common/Export.h"
#include "platform/lang/Language.h"

#include <string>
#include <vector>

namespace korvo::lang {

class LanguageClient;

class KORVO_API Dispatcher {
 public:
  explicit Dispatcher(std::string name = {});
  ~Dispatcher();
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // "Portuguese", "Spanish", "English": the language numbered n is at index n - 1.
  std::vector<std::string> LanguageNames() const;

  LanguageId ActiveLanguage() const { return active_; }
  // Switches every attached component, in the order they were attached. A number that is no
  // language raises ELanguageError and changes nothing. When a component fails to show its
  // texts the others are switched all the same and the first failure is raised afterwards.
  void SetActiveLanguage(LanguageId language);

  // Attaching gives the component the dispatcher's active language at once.
  void Attach(LanguageClient& client);
  void Detach(LanguageClient& client);
  bool IsAttached(const LanguageClient& client) const;
  std::size_t ClientCount() const { return clients_.size(); }

 private:
  std::string name_;
  LanguageId active_ = kPortuguese;
  std::vector<LanguageClient*> clients_;
};

}  // namespace korvo::lang
