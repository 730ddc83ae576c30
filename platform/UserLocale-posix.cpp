#include "platform/UserLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <string>

namespace
{
CsvFormat ReadUserCsvFormat()
{
    // A locale object of its own, so that the process's locale is neither read nor changed.
    const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return CsvFormatOfLocale(".", {});
    const std::string decimal = nl_langinfo_l(RADIXCHAR, user);
    freelocale(user);
    return CsvFormatOfLocale(decimal, {});
}
} // namespace

CsvFormat UserCsvFormat()
{
    static const CsvFormat kFormat = ReadUserCsvFormat();
    return kFormat;
}
