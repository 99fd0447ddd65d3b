// How the filter dialog turns its criteria into the filter section of a list statement. Text
// work only: the dialog hands in the statement's lines, the criteria rows and the fields of the
// list; testing the result on the server and reopening the list stay with the dialog.
//
// Every criterion becomes one line: the connector ("AND", "OR"; nothing on the first row), two
// blanks, the field as a quoted identifier, the operator and the value text. A field comes only
// from the field list; a value reaches the text only as a literal of the field's class: quoted
// text, a date through TO_DATE, or a number as the server writes it. Anything else refuses the
// whole set of criteria.
#pragma once

#include "platform/db/Field.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvo::formulas {

// One row of the criteria table, as stored.
struct FilterCriterion {
    std::string conector;
    std::string campo;
    std::string operador;
    std::string valor1;
    std::string valor2;
};

// A field of the list the criteria may name; its class decides how values are written.
struct FilterField {
    std::string name;
    db::FieldClass fieldClass = db::FieldClass::String;
};

// The twelve operator words in the order the operator list shows them.
const std::vector<std::string>& OperatorWords();

enum class FilterFault {
    None,
    InvalidDate,  // a value of a date field is no date "dd/mm/yyyy"
    Refused,      // the criteria cannot be written: the same outcome as a failed server test
};

struct FilterStatement {
    FilterFault fault = FilterFault::None;
    // The statement without its previous filter and sort sections, followed by the new filter
    // section (none when there are no criteria).
    std::vector<std::string> lines;
    // The sort section taken out of the statement; it goes back last.
    std::vector<std::string> sortSection;
    bool hasCriteria = false;

    // What the server tests: the lines and a condition that is never true, without the sort.
    std::vector<std::string> TestLines() const;
    // What the list opens with: the lines and the sort section.
    std::vector<std::string> AppliedLines() const;
};

// Builds the filter section of `statement` from `criteria` over `fields`. On a fault the lines
// are of no use and the caller applies nothing.
FilterStatement BuildFilterStatement(const std::vector<std::string>& statement,
                                     const std::vector<FilterCriterion>& criteria,
                                     const std::vector<FilterField>& fields);

// A date typed as "dd/mm/yyyy" (day and month also with one digit) in the form "dd/mm/yyyy";
// empty when the text is no real date.
std::string ShortDateText(std::string_view typed);

} // namespace korvo::formulas
