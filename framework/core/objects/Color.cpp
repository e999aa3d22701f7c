/*
 * Holds a constant table of pale colours packed as 0xRRGGBB; 0xFFFAFA, for instance, is red 255,
 * green 250, blue 250.
 */
#include "framework/core/objects/Color.h"

namespace colors {

// Color has no default constructor, so a list shorter than the array size fails to compile.
// Initialisers in other source files must not rely on the table being filled yet.
const std::array<Color, 50> kPaleTints{
    Color(0xFFFAFA), Color(0xF8F8FF), Color(0xF5F5F5), Color(0xFFFAF0), Color(0xFDF5E6),
    Color(0xFAF0E6), Color(0xFAEBD7), Color(0xFFEFD5), Color(0xFFEBCD), Color(0xFFE4C4),
    Color(0xFFDAB9), Color(0xFFDEAD), Color(0xFFE4B5), Color(0xFFF8DC), Color(0xFFFFF0),
    Color(0xFFFACD), Color(0xFFF5EE), Color(0xF0FFF0), Color(0xF5FFFA), Color(0xF0FFFF),
    Color(0xF0F8FF), Color(0xE6E6FA), Color(0xFFF0F5), Color(0xFFE4E1), Color(0xFAFAD2),
    Color(0xFFFFE0), Color(0xF5F5DC), Color(0xFDFDF0), Color(0xFBF8F0), Color(0xF7F3EA),
    Color(0xFCF6F6), Color(0xF6FCF6), Color(0xF6F6FC), Color(0xFCFCF6), Color(0xF6FCFC),
    Color(0xFCF6FC), Color(0xFAF8F4), Color(0xF4F8FA), Color(0xF8FAF4), Color(0xFAF4F8),
    Color(0xFEFCF8), Color(0xF8FCFE), Color(0xFCFEF8), Color(0xFEF8FC), Color(0xFDFBFB),
    Color(0xFBFDFB), Color(0xFBFBFD), Color(0xFEFEFC), Color(0xFCFEFE), Color(0xFFFFFF),
};

} // namespace colors
