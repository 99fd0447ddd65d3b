// ProximoSequencial: the next value of a sequence named by the program.
#include "platform/db/TextUtil.h"
#include "session/DataBaseQuery.h"
#include "session/DatabaseRoutines.h"

#include <stdexcept>

namespace korvo::formulas {

namespace {

bool isIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The start test is stricter than the part test: a digit, _, $ or # may follow the first letter
// but not open the name.
bool isIdentifierPart(char c) { return isIdentifierStart(c) || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#'; }

bool isIdentifier(std::string_view part)
{
    if (part.empty() || !isIdentifierStart(part.front()))
        return false;
    for (char c : part)
        if (!isIdentifierPart(c))
            return false;
    return true;
}

// SEQ or SCHEMA.SEQ, unquoted: the name becomes statement text, so nothing else may pass.
bool isSequenceName(std::string_view name)
{
    const auto dot = name.find('.');
    if (dot == std::string_view::npos)
        return isIdentifier(name);
    // Only the first dot splits the name. A.B.C leaves B.C as the second part, which fails on its
    // dot, and "A." leaves an empty part, which isIdentifier refuses.
    return isIdentifier(name.substr(0, dot)) && isIdentifier(name.substr(dot + 1));
}

double nextValue(const std::string& name)
{
    if (!isSequenceName(name))
        throw std::invalid_argument("not a sequence name");
    DataBaseQuery query{"SELECT " + name + ".NEXTVAL SEQUENCIAL FROM DUAL"};
    query.open();
    // NEXTVAL moves the sequence on for good: a rollback does not give the number back, so gaps in
    // stored numbers are normal.
    return query.fieldByName("SEQUENCIAL").asFloat();
}

} // namespace

double ProximoSequencial(const std::string& nomeSequencia)
{
    const std::string name = db::trim(nomeSequencia);
    try {
        return nextValue(name);
    } catch (const std::exception&) {
        // A refused name and a failed query end in this same message.
        throw std::runtime_error("Sequence " + name + " não existe!");
    }
}

} // namespace korvo::formulas
