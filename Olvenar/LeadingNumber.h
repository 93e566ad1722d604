// Numbers typed into the dialogs' text fields, read from the text's leading characters: optional
// blanks, an optional sign, digits with an optional decimal point, an optional exponent. Reading
// stops at the first character that does not fit; a text without a leading number reads as 0.
//
// The decimal mark is always a point, whatever the C locale, and the result is the correctly
// rounded double on every build. A number too large for a double reads as an infinity of its
// sign, one too small as a zero of its sign.
#pragma once

#include <string>

namespace olvenar {

double readLeadingNumber(const std::string& text);

}  // namespace olvenar
