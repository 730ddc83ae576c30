// Stored values as the registry hands them over (typed integers), which the INI file
// cannot show: only the 32-bit range is accepted, the unsigned half as its bit pattern.

#include "settings/SettingsValues.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <climits>
#include <optional>

TEST(SettingsValuesTest, TypedIntegersAndOtherTypes)
{
    struct Case
    {
        const char* name;
        QVariant stored;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"int", QVariant(5), 5},
        {"negative int", QVariant(-1), -1},
        {"unsigned all ones", QVariant(4294967295u), -1},
        {"unsigned top bit", QVariant(2147483648u), INT_MIN},
        {"64-bit in range", QVariant(qlonglong(4294967295LL)), -1},
        {"64-bit above range", QVariant(qlonglong(4294967296LL)), std::nullopt},
        {"64-bit below range", QVariant(qlonglong(-2147483649LL)), std::nullopt},
        {"unsigned 64-bit above range", QVariant(qulonglong(1) << 40), std::nullopt},
        {"double", QVariant(1.0), std::nullopt},
        {"bool", QVariant(true), std::nullopt},
        {"bytes", QVariant(QByteArray("5")), std::nullopt},
        {"list", QVariant(QStringList{QStringLiteral("5")}), std::nullopt},
        {"invalid", QVariant(), std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IntFromVariant(c.stored), c.expected);
    }
}

// A text value of another type (a list, a number) is unreadable, not converted.
TEST(SettingsValuesTest, TextsAreStringsOrBytesOnly)
{
    EXPECT_EQ(TextFromVariant(QVariant(QStringLiteral("/a"))), "/a");
    EXPECT_EQ(TextFromVariant(QVariant(QByteArray("\xe9"))), "\xe9");
    EXPECT_EQ(TextFromVariant(QVariant(QStringList{QStringLiteral("/a"), QStringLiteral("/b")})), std::nullopt);
    EXPECT_EQ(TextFromVariant(QVariant(5)), std::nullopt);
    EXPECT_EQ(TextFromVariant(QVariant()), std::nullopt);
}
