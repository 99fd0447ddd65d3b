/*
 * Picks the statement list for an update kind; the const overload reuses the same switch through a
 * cast.
 */
#include "platform/db/UpdateSql.h"

namespace korvo::db {

StringList& UpdateSql::sql(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert: return insert_;
    case UpdateKind::Delete: return delete_;
    case UpdateKind::Modify: break;
    }
    return modify_;
}

const StringList& UpdateSql::sql(UpdateKind kind) const { return const_cast<UpdateSql&>(*this).sql(kind); }

} // namespace korvo::db
