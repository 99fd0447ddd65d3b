// What every driver's Oracle-dialect adapter reads the same way, whatever engine it writes for:
// the statement's shape (a BEGIN ... END; block, SET ROLE ... IDENTIFIED BY), dotted names, and
// the secrets a statement carries, which no error may show.
#pragma once

#include "platform/db/SqlTokenizer.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvo::db::oracle {

using Tokens = std::vector<Token>;
using Range = std::pair<size_t, size_t>;   // token positions [first, second)

// Positions of the tokens in [from, to) that are neither blanks nor comments.
std::vector<size_t> significant(const Tokens& t, size_t from, size_t to);

// A text as a string literal: single quotes, an inner quote doubled.
std::string literal(std::string_view text);
// A name as a quoted identifier: double quotes, an inner quote doubled.
std::string quotedIdentifier(std::string_view name);

// A name part as the Oracle server stores it: an unquoted word upper-cased, a quoted one as written.
std::string namePart(const Token& t);

// Word(.Word){1,2} at `i` with no blanks inside, not itself after a dot: the upper-cased dotted
// name ("KORVO.PKG_KORVO.GET_EMPRESA") and in `end` the position after it; empty when none.
std::string dottedName(const Tokens& t, size_t i, size_t to, size_t& end);

// BEGIN s1; s2; END; -> the ranges of s1 and s2 (empty statements and NULL; left out);
// nothing when the statement is not such a block.
std::optional<std::vector<Range>> blockStatements(const Tokens& t);

// SET ROLE r IDENTIFIED BY pw [;], or IDENTIFIED BY :name with the password bound (then the
// password is never part of any statement text).
struct RoleChange {
    std::string role;            // as the server stores it
    std::string password;        // as written; empty when bound
    std::string passwordParam;   // the parameter's name (no colon) when bound
};
std::optional<RoleChange> roleChange(const Tokens& t);

// The first significant token at or after `i` (`to` when none).
size_t nextSignificant(const Tokens& t, size_t i, size_t to);

// Follows the SELECT lists while a writer walks a statement's tokens in order, to tell a word
// that stands alone as a select-list item (it gets itself as alias, as Oracle names the column).
class SelectListTracker {
public:
    void reset();
    void track(const Token& tk);   // every token, in order
    bool standsAlone(const Tokens& t, size_t i, size_t to) const { return standsAlone(t, i, i + 1, to); }
    // The same for an item of several tokens [first, end), such as alias.ROWID.
    bool standsAlone(const Tokens& t, size_t first, size_t end, size_t to) const;

private:
    std::vector<int> selectDepths_;
    int depth_ = 0;
};

// A statement [from, to) that is only a routine call, NAME or NAME(args), NAME being a routine
// for `isRoutine` (given the upper-cased dotted name).
bool onlyRoutineCall(const Tokens& t, size_t from, size_t to, const std::function<bool(const std::string&)>& isRoutine);

// A statement that is only DELETE table ...: the position of the table's token, 0 otherwise
// (Oracle lets FROM out).
size_t deleteWithoutFrom(const Tokens& t, const std::vector<size_t>& sig);

// The statement with the password of SET ROLE ... IDENTIFIED BY replaced by "***": the form in
// which a statement may appear in an error.
std::string scrubSecrets(std::string_view sql);
// The secrets scrubSecrets hides, to take them out of an engine message too.
std::vector<std::string> secretsOf(std::string_view sql);
// `message` with every secret of `sql` replaced by "***".
std::string hideSecrets(std::string message, std::string_view sql);

} // namespace korvo::db::oracle
