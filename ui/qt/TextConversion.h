#pragma once

// The only places where bytes and QString meet: paths go through QFile's name codec, and the
// program's own resource texts (plain ASCII) are read as UTF-8.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <string>
#include <string_view>

/// A byte path as Qt shows it.
inline QString PathToQt(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

/// A text typed by the user, as bytes, exactly as it stands.
inline std::string PathFromQt(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

/// A path reported by Qt (always with "/") as bytes with the platform's own separator.
inline std::string NativePathFromQt(const QString& path)
{
    return PathFromQt(QDir::toNativeSeparators(path));
}

/// A resource text (caption, control text, string table entry).
inline QString ResourceText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
