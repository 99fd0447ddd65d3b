// The user's insert, update and delete permissions as the server's package states them: a flag
// is set (the operation is forbidden) exactly when its function returns 1.
#pragma once

namespace korvo::formulas {

struct Permissions {
    bool NO_Insert = true;
    bool NO_Update = true;
    bool NO_Delete = true;
};

// Asks the server with a query of its own on Data_Base, released on every path; failures
// propagate.
Permissions LerPermissoes();

} // namespace korvo::formulas
