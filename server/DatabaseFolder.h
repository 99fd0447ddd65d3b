// The files of a database folder. The main file holds DUAL and the server settings; each schema
// has its own file, attached under the schema's name; sequences have a file of their own.
#pragma once

#include <string_view>

namespace korvo::server {

struct SchemaFile {
    std::string_view schema; // the name it is attached under ("main" for the main file)
    std::string_view file;
};

inline constexpr std::string_view kMainFile = "server.db";
inline constexpr std::string_view kSequenceFile = "sequences.db";
inline constexpr std::string_view kConfigurationFile = "korvo-server.conf";
inline constexpr std::string_view kSchemaVersion = "1";

inline constexpr SchemaFile kSchemaFiles[] = {
    {"KORVO", "korvo.db"}, {"KORVO_FIS", "korvo_fis.db"}, {"KORVO_VEN", "korvo_ven.db"},
    {"KORVO_MAT", "korvo_mat.db"}, {"SYS", "sys.db"},
};

} // namespace korvo::server
