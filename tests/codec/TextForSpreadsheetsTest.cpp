// The text of reports as a spreadsheet gets it: code pages, RTF escapes, CSV fields.
#include "codec/CodePage.h"
#include "codec/CsvText.h"
#include "codec/RtfText.h"
#include "codec/TextTable.h"
#include "codec/Utf8.h"

#include <gtest/gtest.h>

// A byte the code page leaves undefined becomes U+FFFD instead of being dropped, and a code page
// that is not single-byte falls back to 1252, where C4 is Ä.
TEST(CodePageTest, BytesOfTheCodePageBecomeUtf8)
{
    struct Case
    {
        std::string bytes;
        int codePage;
        std::string utf8;
    };
    const Case cases[] = {
        {"GEH\xc4USE \x80 5\xb5m", 1252, "GEH\xc3\x84USE \xe2\x82\xac 5\xc2\xb5m"},
        {"\x81", 1252, "\xef\xbf\xbd"}, // undefined in cp1252
        {"\xc4", 1251, "\xd0\x94"},     // Cyrillic De
        {"\xb9", 1250, "\xc4\x85"},     // a-ogonek
        {"\xc4", 65001, "\xc3\x84"},    // not single-byte: read as cp1252
        {"plain ASCII", 1253, "plain ASCII"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8OfCodePage(c.bytes, c.codePage), c.utf8) << c.bytes << " in " << c.codePage;
}

TEST(RtfTextTest, TheCharactersThatRtfTextShows)
{
    struct Case
    {
        std::string rtf;
        std::string shown;
    };
    const Case cases[] = {
        {"GEH\\'c4USE-220", "GEH\xc3\x84USE-220"},
        {"BOHRUNG_\\'d6L", "BOHRUNG_\xc3\x96L"},
        {"\\b BOLD\\b0  NAME", "BOLD NAME"},
        {"D\\u228?MPFER", "D\xc3\xa4MPFER"},            // \u with its one fallback character
        {"\\uc2 \\u-3856\\'3f\\'3fX", "\xef\x83\xb0X"}, // negative \u, two fallbacks
        {"{\\cf2 P-1}", "P-1"},
        {"a\\\\b\\{c\\}", "a\\b{c}"},
        {"K\xf6rper", "K\xc3\xb6rper"}, // a raw cp1252 byte
        {"trailing\\", "trailing\\"},
        {"\\'4", "4"}, // a cut escape shows what follows it
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlainTextOfRtf(c.rtf, 1252), c.shown) << c.rtf;
    EXPECT_EQ(AnsiCodePageOfReport("{\\rtf1\\ansi\\ansicpg1251\\deff0"), 1251);
    // 0 stands for a header that names no code page.
    EXPECT_EQ(AnsiCodePageOfReport("{\\rtf1\\ansi\\deff0"), 0);
}

// Both functions quote a field that holds a comma, a quote or a line break, and double its quotes.
// The text form also puts an apostrophe before what a spreadsheet could take for a formula: "-X"
// becomes "'-X", but "-0.0500" is a number and stays. In a quoted field the apostrophe goes inside
// the quotes.
TEST(CsvTextTest, FieldsAsRfc4180AndSpreadsheetsWantThem)
{
    struct Case
    {
        std::string text;
        std::string field;
        std::string textField;
    };
    const Case cases[] = {
        {"BORE_2", "BORE_2", "BORE_2"},
        {"a,b", "\"a,b\"", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\"", "\"two\r\nlines\""},
        {"-0.0500", "-0.0500", "-0.0500"},
        {"+1.5e-3", "+1.5e-3", "+1.5e-3"},
        {"=HYPERLINK(\"x\")", "\"=HYPERLINK(\"\"x\"\")\"", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"@SUM(A1)", "@SUM(A1)", "'@SUM(A1)"},
        {"-X", "-X", "'-X"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        std::string field;
        AppendCsvField(field, c.text);
        EXPECT_EQ(field, c.field) << c.text;
        std::string textField;
        AppendCsvTextField(textField, c.text);
        EXPECT_EQ(textField, c.textField) << c.text;
    }
}

// Number columns: numbers without their padding and with the format's decimal mark, the rest
// as text; the header row's names plain but for what a spreadsheet would run.
TEST(CsvTextTest, NumbersHeadingsAndSeparators)
{
    struct Case
    {
        std::string text;
        CsvFormat format;
        std::string number;  ///< AppendCsvNumberField
        std::string heading; ///< AppendCsvHeadingField
    };
    // Separator first, then decimal mark; an empty format in the table stands for the comma and
    // the point.
    const CsvFormat german{';', ','};
    // "   -0.050000" in the German format loses its blanks and becomes "-0,050000", while as a
    // heading it stays as it is. "1,5125" counts as text in both formats, and needs quotes only
    // where the comma separates fields. A leading sign before something that is no number gets an
    // apostrophe in a number column but not in a heading; "=" and "@" get one in both.
    const Case cases[] = {
        {"    1.512500", {}, "1.512500", "    1.512500"},
        {"   -0.050000", german, "-0,050000", "   -0.050000"},
        {"1e-3", german, "1e-3", "1e-3"},
        {"+TOL", german, "'+TOL", "+TOL"},
        {"-TOL", {}, "'-TOL", "-TOL"},
        {"1,5125", german, "1,5125", "1,5125"}, // text, as the report printed it
        {"1,5125", {}, "\"1,5125\"", "\"1,5125\""},
        {"a;b", german, "\"a;b\"", "\"a;b\""},
        {"a;b", {}, "a;b", "a;b"},
        {"=1+1", german, "'=1+1", "'=1+1"},
        {"@SUM(A1)", {}, "'@SUM(A1)", "'@SUM(A1)"},
        {"", german, "", ""},
        {"  ", german, "  ", "  "},
        {"12", {'\t', '.'}, "12", "12"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::string number;
        AppendCsvNumberField(number, c.text, c.format);
        EXPECT_EQ(number, c.number);
        std::string heading;
        // A heading needs the separator alone, to know when to quote; its decimal marks are not
        // changed.
        AppendCsvHeadingField(heading, c.text, c.format.separator);
        EXPECT_EQ(heading, c.heading);
    }
}

// A length of 0 means that no valid sequence starts there. That covers sequences cut short, a
// stray continuation byte, the overlong C0 AF, the surrogate ED A0 80 and F4 90 80 80, which lies
// beyond U+10FFFF.
TEST(Utf8Test, ValidSequencesOnly)
{
    struct Case
    {
        std::string text;
        std::size_t length;
    };
    const Case cases[] = {{"a", 1},    {"\xc3\xa4", 2}, {"\xe2\x82\xac", 3}, {"\xf0\x9f\x98\x80", 4}, {"\xc3", 0},
                          {"\x80", 0}, {"\xc0\xaf", 0}, {"\xed\xa0\x80", 0}, {"\xf4\x90\x80\x80", 0}, {"\xe2\x82", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Utf8SequenceLength(c.text, 0), c.length) << c.text;
    std::string out;
    // One code point for each encoded length from one to four bytes; 0x20AC, for instance, gives
    // E2 82 AC.
    for (const std::uint32_t point : {0x41u, 0xE4u, 0x20ACu, 0x1F600u})
        AppendUtf8(out, point);
    EXPECT_EQ(out, "A\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80");
}

// Column widths count characters, not bytes: "Dä" is three bytes but two characters, so four
// blanks bring it to the width of "AXIS" plus the gap of two. The empty last cell leaves no blanks
// at the line's end.
TEST(TextTableTest, AlignedForTheTerminalAndTabSeparatedForPrograms)
{
    const TextRows rows{{"AXIS", "NOMINAL", "MEAS"}, {"X", "1.5000", "1.5125"}, {"D\xc3\xa4", "12.5", ""}};
    EXPECT_EQ(AlignedTableText(rows), "AXIS  NOMINAL  MEAS\n"
                                      "X     1.5000   1.5125\n"
                                      "D\xc3\xa4    12.5\n");
    // A tab or line feed inside a cell becomes a blank, so that each row stays one line with its
    // cells in place; an empty first cell still keeps its tab.
    EXPECT_EQ(TabSeparatedText({{"a\tb", "c\nd"}, {"", "e"}}), "a b\tc d\n\te\n");
}
