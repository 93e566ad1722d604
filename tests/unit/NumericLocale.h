// Switches LC_NUMERIC for one test and puts the previous setting back.
#pragma once

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

// Selects a locale whose decimal mark is a comma for the rest of the test. Without one the test
// is skipped, unless the run asks for it (OLVENAR_REQUIRE_COMMA_LOCALE=1, as `make test` sets it
// after making the locale): then its absence fails the test.
#define SELECT_COMMA_LOCALE_OR_SKIP(locale)                                                     \
    do {                                                                                        \
        if (!(locale).selectCommaLocale()) {                                                    \
            if (NumericLocale::required()) FAIL() << "no locale with a decimal comma, though the run requires one"; \
            GTEST_SKIP() << "no locale with a decimal comma is installed";                       \
        }                                                                                       \
    } while (0)

class NumericLocale {
public:
    NumericLocale() {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        previous_ = current != nullptr ? current : "C";
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }

    // Tries a few names of locales whose decimal mark is a comma.
    bool selectCommaLocale() {
        const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                               "fr_FR",       "nl_NL.UTF-8", "it_IT.UTF-8", "German_Germany.1252",
                               "de-DE",       "French_France.1252"};
        for (const char* name : names) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr &&
                std::strcmp(std::localeconv()->decimal_point, ",") == 0)
                return true;
        }
        std::setlocale(LC_NUMERIC, previous_.c_str());
        return false;
    }

    static bool required() {
        const char* value = std::getenv("OLVENAR_REQUIRE_COMMA_LOCALE");
        return value != nullptr && std::strcmp(value, "1") == 0;
    }

private:
    std::string previous_;
};
