// Switches LC_NUMERIC for one test and puts the previous setting back.
#pragma once

#include <clocale>
#include <cstring>
#include <string>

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

private:
    std::string previous_;
};
