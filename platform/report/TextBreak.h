// Breaking text into the lines of a box, with the layout's own measures.
#pragma once

#include "platform/common/Export.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvo::report {

class FontMetrics;

// Lines of at most `width` millimetres: broken at blanks (the blank where a line breaks is
// dropped), a word wider than the box broken between characters, each line break of the text
// ("\n", "\r\n" or "\r") kept and empty lines kept. An empty text is one empty line.
KORVO_API std::vector<std::string> WrapText(std::string_view text, double width, const FontMetrics& metrics);

// The longest start of one line of text that fits `width`, whole characters only; line breaks
// and tabs count as blanks.
KORVO_API std::string FitLine(std::string_view text, double width, const FontMetrics& metrics);

}  // namespace korvo::report
