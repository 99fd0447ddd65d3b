// The pictures of the formula buttons of the detail screen, 16 x 16 bitmaps drawn here. As with
// every button glyph, the colour of the bottom-left pixel is the transparent one.
#pragma once

#include <string>

namespace korvo::formulas {

// A magnifying glass: pick a variable.
std::string PesqCampoPicture();
// A check mark: have the server judge the formula.
std::string ValidarFormulaPicture();
// A sheet with lines of text: insert a ready-made formula.
std::string FormulaPadraoPicture();

} // namespace korvo::formulas
