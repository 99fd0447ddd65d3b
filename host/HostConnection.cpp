/*
 * Opens the host's database session and runs statements on it. The constructor connects and then
 * prepares the session, so a finished object already has its role, language settings and company.
 * The other methods work on that same session, each through a query object of its own that ends
 * with the call.
 */
#include "host/HostConnection.h"

#include "platform/db/Query.h"

namespace korvo::host {

HostConnection::HostConnection(const Login& login) : database_(kHostDatabaseName)
{
    // The name runHostSession gives to installEmbeddedServer before it connects.
    database_.setDriverName("ORACLE");
    database_.params().assign({
        "SERVER NAME=" + login.server,
        "USER NAME=" + login.user,
        "PASSWORD=" + login.password,
    });
    database_.open();
    // If a statement in here throws, the constructor fails and no half-prepared connection is left
    // to use.
    prepareSession(login);
}

HostConnection::~HostConnection() = default;

void HostConnection::prepareSession(const Login& login)
{
    execute("SET ROLE KORVO_USER IDENTIFIED BY " + login.rolePassword);
    execute("BEGIN KORVO.SET_NLS_PARAMETERS; END;");
    db::Query query(database_);
    query.setSql("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;");
    query.paramByName("empresa").setAsFloat(login.company);
    query.execSql();
}

void HostConnection::storeHandOver(const std::vector<HandOverRow>& rows)
{
    db::Query query(database_);
    query.setSql("insert into korvo.korvo_session (name, c_value, n_value) values (:name, :value, :n)");
    int order = 0;
    for (const auto& [name, value] : rows) {
        query.paramByName("name").setAsText("*BDE*" + name);
        query.paramByName("value").setAsText(value);
        // Numbers the rows from 1: LANGUAGE followed by DEFAULT COMPANY is stored as *BDE*LANGUAGE
        // with 1 and *BDE*DEFAULT COMPANY with 2.
        query.paramByName("n").setAsInteger(++order);
        query.execSql();
    }
}

long long HostConnection::execute(const std::string& statement)
{
    db::Query query(database_);
    query.setSql(statement);
    return query.execSql();
}

std::string HostConnection::firstValue(const std::string& statement)
{
    db::Query query(database_);
    query.setSql(statement);
    query.open();
    if (query.isEmpty())
        return "(no row)";
    const db::Field& field = query.field(0);
    return field.isNull() ? "NULL" : field.asText();
}

} // namespace korvo::host
