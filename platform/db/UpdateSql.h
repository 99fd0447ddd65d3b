// The insert, modify and delete statements that write a dataset's cached changes.
// A parameter `:old_NAME` takes the old value of field NAME; any other `:NAME` the current one.
// A statement that is empty or only a comment writes nothing (a purely local table).
#pragma once

#include "platform/common/Export.h"
#include "platform/db/StringList.h"

namespace korvo::db {

enum class UpdateKind { Modify, Insert, Delete };

class KORVO_API UpdateSql {
public:
    StringList& modifySql() { return modify_; }
    StringList& insertSql() { return insert_; }
    StringList& deleteSql() { return delete_; }
    const StringList& sql(UpdateKind kind) const;
    StringList& sql(UpdateKind kind);

private:
    StringList modify_, insert_, delete_;
};

} // namespace korvo::db
