#pragma once

// How the store's texts and integers are kept in QSettings values. Internal to rtf_settings.

#include <QVariant>

#include <optional>
#include <string>
#include <string_view>

/// The value a text is stored as: a QString when the bytes convert to one and back
/// unchanged and do not begin with "@" (readable in the INI file), otherwise the bytes
/// themselves as a QByteArray.
/// The text ends at its first NUL byte, as a registry string does.
QVariant VariantFromText(const std::string& text);

/// The text a stored value holds (a QString or a QByteArray); nothing for any other type
/// and for a QString beginning with "@" (a damaged typed value).
std::optional<std::string> TextFromVariant(const QVariant& value);

/// The 32-bit value a stored value holds: an integer, or a text of decimal digits with an
/// optional "-", from -2147483648 up to 4294967295; numbers above 2147483647 give their
/// 32-bit pattern. Nothing for any other value.
std::optional<int> IntFromVariant(const QVariant& value);

/// The decimal-text part of IntFromVariant, locale-free.
std::optional<int> IntFromDecimal(std::string_view digits);
