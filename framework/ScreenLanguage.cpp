/*
 * Connects language components to the shared dispatcher and fills text tables with message-box
 * captions. A screen adds its texts first and attaches afterwards, because attaching applies the
 * active language at once.
 */
#include "framework/ScreenLanguage.h"

#include "session/U_Datamodule_Library.h"

namespace korvo::formulas {

void AttachToMainDispatcher(lang::LangComponent& component)
{
    // Without the data module the component simply stays unattached.
    if (DataModule_Library)
        component.SetDispatcher(&DataModule_Library->siLangDispatcher_Main);
}

void AddListMessageTexts(lang::TextTable& texts)
{
    // Each row is a key followed by its Portuguese, Spanish and English text, in that order. An
    // ampersand marks the access key of a button, so "N&o to All" answers to o.
    texts.Add({
        {"Confirm", "Confirmação", "", "Confirm"},
        {"Information", "Informação", "Informacíon", "Information"},
        {"Warning", "Advertência", "", "Warning"},
        {"Error", "Erro", "Error", "Error"},
        {"Yes", "&Sim", "&Si", "&Yes"},
        {"No", "&Não", "&No", "&No"},
        {"OK", "OK", "OK", "OK"},
        {"Cancel", "Cancela", "Cancela", "Cancel"},
        {"Abort", "&Aborta", "", "&Abort"},
        {"Retry", "&Retry", "", "&Retry"},
        {"Ignore", "&Ignore", "", "&Ignore"},
        {"All", "&All", "", "&All"},
        {"NoToAll", "N&o to All", "", "N&o to All"},
        {"YesToAll", "Yes to &All", "", "Yes to &All"},
        {"Help", "&Help", "", "&Help"},
    });
}

void AddEnglishMessageTexts(lang::TextTable& texts)
{
    // Same keys and column order as the list variant, with the same English texts.
    texts.Add({
        {"Confirm", "", "", "Confirm"},
        {"Information", "", "", "Information"},
        {"Warning", "", "", "Warning"},
        {"Error", "", "", "Error"},
        {"Yes", "", "", "&Yes"},
        {"No", "", "", "&No"},
        {"OK", "", "", "OK"},
        {"Cancel", "", "", "Cancel"},
        {"Abort", "", "", "&Abort"},
        {"Retry", "", "", "&Retry"},
        {"Ignore", "", "", "&Ignore"},
        {"All", "", "", "&All"},
        {"NoToAll", "", "", "N&o to All"},
        {"YesToAll", "", "", "Yes to &All"},
        {"Help", "", "", "&Help"},
    });
}

} // namespace korvo::formulas
