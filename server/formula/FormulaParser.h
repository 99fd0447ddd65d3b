// The formula language of tax-benefit calculations, as korvo_ven.pkg_grupo_icms_beneficiofiscal
// .valida_formula_calculo judges it. A recursive-descent parser over this grammar:
//
//   formula    = expression END
//   expression = term { ("+" | "-") term }
//   term       = factor { ("*" | "/") factor }
//   factor     = "-" factor | primary
//   primary    = NUMBER | VARIABLE | call | "(" expression ")"
//   call       = "ARRED" "(" expression "," expression ")"
//              | "MIN" "(" expression "," expression { "," expression } ")"
//              | "MAX" "(" expression "," expression { "," expression } ")"
//              | "ABS" "(" expression ")"
//              | "SE" "(" condition "," expression "," expression ")"
//   condition  = expression ("=" | "<>" | "<" | "<=" | ">" | ">=") expression
//
//   NUMBER     = DIGIT { DIGIT } [ ("." | ",") DIGIT { DIGIT } ]
//   VARIABLE   = a name of korvo_fis.v_variavel_formula_calculo: a letter or "_" then letters,
//                digits or "_"; names and function names are case-insensitive
//
// Blanks, tabs and line breaks separate tokens. A comma is a decimal comma only between two digits
// ("0,8235"); anywhere else it separates arguments, so "MIN(1,5)" is MIN of the single number 1,5
// (too few arguments) while "MIN(1, 5)" has two. Nesting (parentheses, calls, unary minus) is
// bounded by kMaxDepth, so no input, however long or deep, can exhaust the stack.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace korvo::server {

struct FormulaCheck {
    bool valid = false;
    std::size_t errorOffset = 0; // byte offset of the first token that does not fit, when invalid
    std::string reason;          // for the engineer; the routine only answers 1 or 0
};

inline constexpr int kMaxFormulaDepth = 64;

// `variables` holds the known names upper-cased.
FormulaCheck checkFormula(std::string_view formula, const std::set<std::string>& variables);

} // namespace korvo::server
