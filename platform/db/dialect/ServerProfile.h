// What the server behind a connection offers the Oracle dialect: the routines the module may
// call (so that a dotted schema.table stays a table and a dotted schema.routine becomes a call of
// the function named there) and the functions behind SYSDATE, USER, sequences and SET ROLE.
// A form whose function the server does not offer is refused.
#pragma once

#include <map>
#include <string>

namespace korvo::db::dialect {

// What a server routine returns, so that a statement's columns are described before it runs.
enum class ValueKind { None, Text, Number, Date };

struct ServerRoutine {
    std::string function;               // the engine function that runs it
    ValueKind result = ValueKind::None; // None: a procedure
};

struct ServerProfile {
    // Routines by Oracle name, upper-cased ("KORVO.PKG_KORVO.GET_EMPRESA").
    std::map<std::string, ServerRoutine> routines;
    std::string nextval;   // f('SCHEMA.SEQ'): the sequence's next value
    std::string sysdate;   // f(): the server clock
    std::string user;      // f(): the session user
    std::string setRole;   // f(role, password): SET ROLE role IDENTIFIED BY password
};

} // namespace korvo::db::dialect
