// The texts of an error as the message window handles them. An exception's text may come from
// anywhere (the server, the engine, a library) and is not always UTF-8; the window, the server
// lookup and the clipboard all take UTF-8, so the text is made readable once, on arrival.
#pragma once

#include <string>
#include <string_view>

namespace korvo::formulas {

// The text unchanged when it is valid UTF-8; otherwise every byte that is not part of a valid
// sequence is read as a Latin-1 character (the usual encoding of such texts), so nothing is
// dropped.
std::string readableText(std::string_view text);

// At most `limit` characters of a UTF-8 text, cut at a character boundary and ended with "…"
// when it was longer.
std::string shortenedText(std::string_view text, std::size_t limit);

// Line breaks written as CR LF or CR become LF, the memo's own line break.
std::string unixLineBreaks(std::string_view text);

} // namespace korvo::formulas
