// Script commands that open the lookup dialogs on a statement and print what they hand back,
// so that a UI script checks a whole round trip: the command opens the dialog, the lines after
// it run inside the dialog, and once it closes the command prints the value (or Null).
//
//   lookup "SELECT ... :WordSearch" RESULTFIELD word|none   F_PesquisaGlobal
//   lookup2 "SELECT ..." RESULTFIELD DEFAULTFIELD DEFAULTOPERATOR word|single
//   lookup5 "SELECT ..." RESULTFIELD DEFAULTFIELD DEFAULTOPERATOR word|single "ORDERFIELD"
//   lookup-report "SELECT ..." RESULTFIELD DEFAULTFIELD DEFAULTOPERATOR multi|single ["ACTIVEFIELD"]
//                                                           F_PesquisaGlobal5Report: prints
//                                                           "list (N): A | B" or "no list"
//   expect result "TEXT"                                    what the last of them handed back
//   expect columns GRID "TITLE | TITLE"                     the titles of a grid's visible columns
//
// The dialog opens from an event handler, as a screen would open it: an error that leaves Open
// reaches the application's exception handler.
#pragma once

namespace korvo::ui::scripted {
class ScriptedDriver;
}

namespace korvo::demo {

void registerLookupCommands(ui::scripted::ScriptedDriver& driver);

} // namespace korvo::demo
