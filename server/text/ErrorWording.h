// The user's wording of a raw engine error (korvo.pkg_erro.mensagem_erro). The raw text is
// classified by the patterns that SQLite and the Oracle dialect use (unique and not-null
// violations, CHECK and foreign keys, locks, missing objects, ...); each class has a wording
// template with "%1" for the object involved, and objects have user names. An application
// error of the server ("ORA-20xxx: text") is already worded: its text comes back as is. Any
// other text comes back readable: error codes, engine prefixes and the failing statement removed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace korvo::server {

struct ErrorClass {
    std::string key;    // e.g. "DUPLICADO"; empty when no class fits
    std::string object; // the table, column or constraint named by the error, upper-cased
};

ErrorClass classifyError(std::string_view raw);

struct WordingSource {
    // The template of a class key, or nothing when the messages table has none.
    std::function<std::optional<std::string>(const std::string& key)> wording;
    // The user name of an object, or nothing.
    std::function<std::optional<std::string>(const std::string& name)> objectName;
};

// Never throws for a source that does not throw.
std::string wordError(std::string_view raw, const WordingSource& source);

// The built-in wording of a class key, used when the messages table lacks it.
std::string defaultWording(const std::string& key);

} // namespace korvo::server
