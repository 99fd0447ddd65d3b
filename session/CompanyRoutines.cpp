// RazaoSocialEmpresa, LogotipoEmpresa, EmpresaAtual: the company as the server session knows it.
#include "platform/db/TextUtil.h"
#include "session/DataBaseQuery.h"
#include "session/DatabaseRoutines.h"

#include <exception>

namespace korvo::formulas {

std::string RazaoSocialEmpresa(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return "<Todas>";
    DataBaseQuery query{"select RAZAO_SOCIAL NOME from KORVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"};
    query.paramByName("empresa").setAsFloat(codigoEmpresa);
    query.open();
    return db::toUpper(query.fieldByName("NOME").asText());
}

std::optional<Bitmap> LogotipoEmpresa() noexcept
{
    try {
        DataBaseQuery query{"SELECT LOGOTIPO FROM KORVO_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = KORVO.PKG_KORVO.GET_EMPRESA"};
        query.open();
        if (query.isEmpty() || query.fieldByName("LOGOTIPO").isNull())
            return std::nullopt;
        return Bitmap::loadFromBytes(query.fieldByName("LOGOTIPO").asBlob());
    } catch (...) {
        // A missing logo must never stop the report that asks for it.
        return std::nullopt;
    }
}

db::Variant EmpresaAtual()
{
    DataBaseQuery query{"select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual"};
    query.open();
    return db::Variant(static_cast<std::int64_t>(static_cast<std::int32_t>(query.fieldByName("EMPRESA").asInteger())));
}

} // namespace korvo::formulas
