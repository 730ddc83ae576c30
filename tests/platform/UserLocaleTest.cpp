// The CSV format of the user's locale: what a locale's decimal mark and list separator give,
// and on POSIX what a German LC_NUMERIC gives, read once.
#include "platform/UserLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#ifndef _WIN32
#include <locale.h>
#endif

namespace
{
TEST(UserLocale, TheLocalesMarksGiveTheFormat)
{
    struct Case
    {
        const char* decimal;
        const char* list;
        CsvFormat format;
    };
    const Case cases[] = {
        {".", ",", {',', '.'}}, // English
        {",", ";", {';', ','}}, // German
        {",", "", {';', ','}},  // POSIX names no list separator
        {".", "", {',', '.'}},  // the "C" locale
        {",", ",", {';', ','}}, // a separator that is the decimal mark is not taken
        {".", "\t", {'\t', '.'}},
        {"\xD9\xAB", "\xD8\x9B", {',', '.'}}, // an Arabic decimal mark and separator: no single byte
        {"", "", {',', '.'}},
        {",", "x", {';', ','}},
        {".", "\"", {',', '.'}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvFormatOfLocale(c.decimal, c.list), c.format) << c.decimal << " " << c.list;
}

#ifndef _WIN32
// The process's locale stays "C": only the environment names the German one.
TEST(UserLocale, AGermanNumericLocaleGivesSemicolonAndComma)
{
    const locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    if (german == static_cast<locale_t>(nullptr))
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
    freelocale(german);
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(UserCsvFormat(), (CsvFormat{';', ','}));
    ::unsetenv("LC_ALL");
    EXPECT_EQ(UserCsvFormat(), (CsvFormat{';', ','})); // read once, at the first call
    EXPECT_STREQ(localeconv()->decimal_point, ".");
}
#endif
} // namespace
