// LerParametrosSessao: the host's hand-over rows, read once.
#include "session/DataBaseQuery.h"
#include "session/DatabaseRoutines.h"

namespace korvo::formulas {

namespace {

constexpr std::string_view kHandOverMark = "*BDE*";

// Every occurrence in the name as stored; what the removal joins together is not searched again.
std::string withoutMark(const std::string& name)
{
    std::string result;
    std::size_t from = 0;
    for (auto at = name.find(kHandOverMark); at != std::string::npos; at = name.find(kHandOverMark, from)) {
        result.append(name, from, at - from);
        from = at + kHandOverMark.size();
    }
    result.append(name, from);
    return result;
}

std::string readHandOverLines()
{
    DataBaseQuery query{"select * from korvo.korvo_session where name like '*BDE*%' order by n_value"};
    query.open();
    std::string text;
    for (; !query.eof(); query.next())
        text += withoutMark(query.fieldByName("NAME").asText()) + "=" + query.fieldByName("C_VALUE").asText() + "\r\n";
    return text;
}

void deleteHandOverRows()
{
    DataBaseQuery query{"delete korvo.korvo_session where name like '*BDE*%'"};
    query.execSql();
}

} // namespace

std::string LerParametrosSessao()
{
    std::string text = readHandOverLines();
    deleteHandOverRows();
    return text;
}

} // namespace korvo::formulas
