// RegistroAlterado and EscolherValor: questions about values already in memory.
#include "platform/db/Query.h"
#include "platform/db/TextUtil.h"
#include "session/DatabaseRoutines.h"
#include "session/TextRules.h"

namespace korvo::formulas {

namespace {

// Large objects are judged by their modified flag in any state, before the state is looked at, so
// their contents are not compared. In states other than edit and insert, other fields show no
// change.
bool fieldShowsChange(const db::Field& field, db::DataSetState state)
{
    if (field.isBlob())
        return field.modified();
    if (state == db::DataSetState::Edit)
        return field.newValue().asText() != field.oldValue().asText();
    if (state == db::DataSetState::Insert)
        return !field.isNull();
    return false;
}

bool isTrue(const db::Variant& value)
{
    switch (value.type()) {
    case db::VariantType::Integer:
    case db::VariantType::Float:
        return value.asFloat() != 0;
    case db::VariantType::Text: {
        if (db::toUpper(db::trim(value.text())) == "TRUE")
            return true;
        // The text is not TRUE, so it counts only as a number with '.' as decimal sign: "0.5" is
        // true, while "0" and text that is no number are false.
        const auto number = parseDecimal(value.text(), '.');
        return number && *number != 0;
    }
    default:
        return false;
    }
}

} // namespace

bool RegistroAlterado(db::Query* dataSet)
{
    // The null test must come first, as the other two call the dataset.
    if (!dataSet || !dataSet->active() || dataSet->isEmpty())
        return false;
    const db::DataSetState state = dataSet->state();
    for (int i = 0; i < dataSet->fieldCount(); ++i)
        if (fieldShowsChange(dataSet->field(i), state))
            return true;
    return false;
}

db::Variant EscolherValor(const db::Variant& condicao, const db::Variant& seVerdadeiro, const db::Variant& seFalso)
{
    return isTrue(condicao) ? seVerdadeiro : seFalso;
}

} // namespace korvo::formulas
