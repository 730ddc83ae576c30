#include "settings/SettingsValues.h"

#include <QByteArray>
#include <QString>

#include <charconv>
#include <cstdint>
#include <limits>

// Texts are byte strings; the INI file is UTF-8. Where UTF-8 gives them back unchanged they
// are stored as strings, so the file stays readable for ordinary paths; any other
// bytes (for example Latin-1 bytes that are not UTF-8) are stored as a byte array, which
// QSettings writes as "@ByteArray(...)" with escapes and reads back exactly.
//
// A text beginning with "@" is always stored as a byte array too, so a string read back
// never begins with "@" unless it is a typed value that QSettings could not parse (a file
// cut inside "@ByteArray(...)", say). Such a string is unreadable rather than a text.

namespace
{
constexpr long long kLowest = std::numeric_limits<std::int32_t>::min();
constexpr long long kHighest = std::numeric_limits<std::uint32_t>::max();
constexpr long long kPatternSpan = kHighest + 1;

std::optional<int> IntFromWide(long long value)
{
    if (value < kLowest || value > kHighest)
        return std::nullopt;
    if (value > std::numeric_limits<std::int32_t>::max())
        value -= kPatternSpan; // the same 32 bits read as a signed number
    return static_cast<int>(value);
}
} // namespace

QVariant VariantFromText(const std::string& text)
{
    const std::string_view stored(text.c_str()); // up to the first NUL
    const QByteArray bytes(stored.data(), static_cast<qsizetype>(stored.size()));
    const QString asString = QString::fromUtf8(bytes);
    if (!bytes.startsWith('@') && asString.toUtf8() == bytes)
        return QVariant(asString);
    return QVariant(bytes);
}

std::optional<std::string> TextFromVariant(const QVariant& value)
{
    QByteArray bytes;
    switch (value.typeId())
    {
    case QMetaType::QString:
    {
        const QString text = value.toString();
        if (text.startsWith(QLatin1Char('@')))
            return std::nullopt;
        bytes = text.toUtf8();
        break;
    }
    case QMetaType::QByteArray:
        bytes = value.toByteArray();
        break;
    default:
        return std::nullopt;
    }
    std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (const auto nul = text.find('\0'); nul != std::string::npos)
        text.erase(nul);
    return text;
}

std::optional<int> IntFromDecimal(std::string_view digits)
{
    long long value = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return IntFromWide(value);
}

std::optional<int> IntFromVariant(const QVariant& value)
{
    switch (value.typeId())
    {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return IntFromWide(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    {
        const qulonglong wide = value.toULongLong();
        if (wide > static_cast<qulonglong>(kHighest))
            return std::nullopt;
        return IntFromWide(static_cast<long long>(wide));
    }
    case QMetaType::QString:
    {
        const QByteArray digits = value.toString().toUtf8();
        return IntFromDecimal(std::string_view(digits.constData(), static_cast<std::size_t>(digits.size())));
    }
    default:
        return std::nullopt;
    }
}
