/*
 * Asks Windows for the user's decimal symbol and list separator and keeps the format made of them.
 */
#include "platform/UserLocale.h"

#include "platform/Utf16Text.h"

#include <windows.h>

#include <string>

namespace
{
std::string LocaleText(LCTYPE what)
{
    wchar_t text[16] = {};
    // A failed call gives an empty text, for which CsvFormatOfLocale has defaults.
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, what, text, static_cast<int>(std::size(text))) == 0)
        return {};
    return Utf8Of(text);
}

CsvFormat ReadUserCsvFormat()
{
    return CsvFormatOfLocale(LocaleText(LOCALE_SDECIMAL), LocaleText(LOCALE_SLIST));
}
} // namespace

CsvFormat UserCsvFormat()
{
    static const CsvFormat kFormat = ReadUserCsvFormat();
    return kFormat;
}
