#pragma once

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/TemporaryFolder.h"

namespace fenwix::test {

/// While this lives, the C library prints and reads numbers with a decimal comma. The locale is
/// compiled on the spot, since a bare system has none installed.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        std::ofstream(folder.path() / "numbers")
            << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n";
        std::ofstream(folder.path() / "characters")
            << "<code_set_name> ANSI_X3.4-1968\nCHARMAP\n<U002C> \\x2c\nEND CHARMAP\n";
        setenv("LOCPATH", folder.path().c_str(), 1);

        // The compiler's status only complains of the categories that were left out.
        [[maybe_unused]] const int status = std::system(
            "cd \"$LOCPATH\" && localedef --quiet -c -f ./characters -i ./numbers ./comma");
        std::setlocale(LC_NUMERIC, "comma");
    }

    ~DecimalCommaLocale() {
        unsetenv("LOCPATH");
        std::setlocale(LC_NUMERIC, "C");
    }

    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

private:
    TemporaryFolder folder;
};

}  // namespace fenwix::test
