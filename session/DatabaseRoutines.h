// The small database routines every screen uses. Each asks the server one thing on the alias
// Data_Base (so on the host's connection once DBSync has run: its company, roles and open
// transaction), with a query of its own that is released before the routine returns, also
// when the statement fails. None keeps state.
#pragma once

#include "platform/db/DateTime.h"
#include "platform/db/Variant.h"
#include "session/Bitmap.h"

#include <optional>
#include <string>

namespace korvo::db {
class Query;
}

namespace korvo::formulas {

// The company's name upper-cased (letters a to z only); "<Todas>" for a code <= 0 without asking
// the server; empty when there is no such company or its name is null.
std::string RazaoSocialEmpresa(double codigoEmpresa);

// The current company's logo, or nothing (no row, no logo, not a bitmap, or any failure).
std::optional<Bitmap> LogotipoEmpresa() noexcept;

// The server session's current company as a 32-bit integer.
db::Variant EmpresaAtual();

// The next value of a sequence. The name is trimmed; every failure, whatever its cause, raises
// std::runtime_error "Sequence <trimmed name> não existe!".
double ProximoSequencial(const std::string& nomeSequencia);

// The server's clock.
db::DateTime DataHoraServidor();

// True when the role is granted directly to the session's user (not through another role); the
// role name is compared exactly as passed.
bool UsuarioPossuiRole(const std::string& role);

// True when the dataset's current record shows a change: a large-object field marked modified,
// in edit state a field whose new and old values differ as text, in insert state a field that
// is not null. False for an absent, closed or empty dataset.
bool RegistroAlterado(db::Query* dataSet);

// The host's hand-over: the "*BDE*" rows of korvo.korvo_session in n_value order as
// "NAME=VALUE\r\n" lines, "*BDE*" removed from the names. The rows are deleted afterwards;
// nothing is deleted when reading fails.
std::string LerParametrosSessao();

// A copy of the first value when the condition is true (a non-zero number, the text "True" in
// any case, or a text holding a non-zero number), otherwise of the second.
db::Variant EscolherValor(const db::Variant& condicao, const db::Variant& seVerdadeiro, const db::Variant& seFalso);

// The alias every query of the module opens under.
inline constexpr const char* kDataBase = "Data_Base";

} // namespace korvo::formulas
