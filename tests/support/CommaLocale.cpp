/*
 * Switches the C runtime to a numeric locale with a decimal comma, and back to "C" at the end.
 */
#include "support/CommaLocale.h"

#include <clocale>
#include <stdexcept>

CommaLocale::CommaLocale() : m_Path("LOCPATH", TEST_LOCALE_DIR) {
    // m_Path has set LOCPATH by now, where setlocale looks.
    if (!std::setlocale(LC_NUMERIC, "de_DE")) throw std::runtime_error("no locale in " TEST_LOCALE_DIR);
}

CommaLocale::~CommaLocale() {
    std::setlocale(LC_NUMERIC, "C");
}

bool CommaLocale::IsInForce() {
    return *std::localeconv()->decimal_point == ',';
}
