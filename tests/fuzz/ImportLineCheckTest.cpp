// The checker that the fuzz target relies on: it must accept what the engine writes, with
// report bytes as data, and reject every malformed line, or the fuzzing proves nothing.

#include "fuzz/ImportLineCheck.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Kept apart from the text around it because a hex escape swallows every hex digit that follows:
// written in one literal, \x03 before BORE_2 would become \x03B, the single byte 0x3B.
const std::string kSep = "\x03";
// Each of the six fields is closed by a separator, the last one too; the case with five separators
// leaves that last one out and must fail.
const std::string kReadlock = "READLOCK:10" + kSep + " WRITELOCK:20" + kSep + " MEMPAGES:64" + kSep + " VARNAME:1" +
                              kSep + " CONTROLCALC:0" + kSep + " USERID:0" + kSep + "\r\n";
// Must stay below kReadlock, since globals of one file are initialised from top to bottom. Its
// DIRECTORY is the path that Verdict passes to the check.
const std::string kHeader = kReadlock + " DIRECTORY: D:\\DB\\\r\nFILE: P-1  5 1/2/03 13: 5: 9\r\n";
// The label is padded to two characters, and each number is a blank plus at least twelve
// characters with six decimals: four blanks and -3.125000 make thirteen. Fields 2 and 3 are equal.
const std::string kRowX =
    "DIM2: D10" + kSep + "BORE_2" + kSep + "X      2.250000    -3.125000    -3.125000     1.500000\r\n";
// Holds no label, so a case must put two characters in front: DF fits as it is, X needs a blank.
const std::string kZeros = "     0.000000     0.000000     0.000000     0.000000\r\n";

struct Case
{
    // Also becomes the test's name through CaseName, and GoogleTest refuses two tests of one suite
    // with the same name.
    const char* what;
    std::string text;
    bool bGood;
};

// GoogleTest finds this by the argument's type; without it a failing case would be printed as the
// raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

class ImportLineCheckTest : public ::testing::TestWithParam<Case>
{};

TEST_P(ImportLineCheckTest, Verdict)
{
    const Case& c = GetParam();
    const ImportCheckResult result = CheckImportText(c.text, {"D:\\DB\\", NamingChoice::FeatureName});
    // A bad case passes on any complaint, so a new one should be right in everything but the fault
    // it is named for.
    EXPECT_EQ(result.problem.empty(), c.bGood) << c.what << ": " << result.problem;
}

// Twelve characters are a minimum, not a limit: -123456.000000 takes fourteen and is good, while
// 2.250000 padded to eleven is bad. An Other line needs a record behind it with the same label and
// only zeros; such a pair may stand before the header block, a plain DIM2 row may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportLineCheckTest,
    ::testing::Values(
        Case{"nothing at all", "", true}, Case{"one row", kHeader + kRowX, true},
        Case{"unread first row before the header block",
             "Other line Axis [DF] [n/a]\r\n" + kHeader + "DIM2: D10" + kSep + "BORE_2" + kSep + "DF" + kZeros, true},
        Case{"wide negative field",
             kHeader + "DIM2: D" + kSep + "F" + kSep + "X  -123456.000000 -99999.500000 -99999.500000     1.000000\r\n",
             true},
        Case{"numbers beyond the double range read as infinity",
             kHeader + "DIM2: D" + kSep + "F" + kSep + "X          -inf          inf          inf     1.000000\r\n",
             true},
        Case{"empty label and names, blanks in the dimension name", kHeader + "DIM2: D1 " + kSep + kSep + "  " + kZeros,
             true},
        Case{"separator, lone CR and % in names and label",
             kHeader + "DIM2: D\x03\r%s" + kSep + "F%n" + kSep + "a\x03\rb" + kZeros, true},
        Case{"tp in any case holds zeros", kHeader + "DIM2: D" + kSep + "F" + kSep + "tP" + kZeros, true},

        // Faults the check must see.
        Case{"bare LF", kHeader + kRowX.substr(0, kRowX.size() - 2) + "\n", false},
        Case{"no line end at the end", kHeader + kRowX.substr(0, kRowX.size() - 2), false},
        Case{"READLOCK with five separators",
             "READLOCK:10" + kSep + " WRITELOCK:20" + kSep + " MEMPAGES:64" + kSep + " VARNAME:1" + kSep +
                 " CONTROLCALC:0" + kSep + " USERID:0\r\n" + kRowX,
             false},
        Case{"DIRECTORY missing", kReadlock + "FILE: P  1  \r\n" + kRowX, false},
        Case{"number field of eleven characters",
             kHeader + "DIM2: D" + kSep + "F" + kSep + "X     2.250000    -3.125000    -3.125000     1.500000\r\n",
             false},
        Case{"five decimals",
             kHeader + "DIM2: D" + kSep + "F" + kSep + "X      2.25000     -3.12500     -3.12500      1.50000\r\n",
             false},
        Case{"nan is never written",
             kHeader + "DIM2: D" + kSep + "F" + kSep + "X           nan         nan         nan     1.000000\r\n",
             false},
        Case{"fields 2 and 3 differ",
             kHeader + "DIM2: D" + kSep + "F" + kSep + "X      2.250000    -3.125000    -3.000000     1.500000\r\n",
             false},
        Case{"label not padded", kHeader + "DIM2: D" + kSep + "F" + kSep + "X" + kZeros, false},
        Case{"one separator only", kHeader + "DIM2: D" + kSep + "FX " + kZeros, false},
        Case{"DIM2 before the header block", kRowX + kHeader, false},
        Case{"two header blocks", kHeader + kRowX + kHeader + kRowX, false},
        Case{"Other line without its record", kHeader + kRowX + "Other line Axis [X] [n/a]\r\n", false},
        Case{"Other line label differs from the record's",
             kHeader + "Other line Axis [Y] [n/a]\r\n" + "DIM2: D" + kSep + "F" + kSep + "X " + kZeros, false},
        Case{"unread row with numbers", kHeader + "Other line Axis [X] [n/a]\r\n" + kRowX, false},
        Case{"TP row with numbers",
             kHeader + "DIM2: D" + kSep + "F" + kSep + "TP     2.250000    -3.125000    -3.125000     1.500000\r\n",
             false},
        Case{"TP row with numbers behind a mended byte",
             kHeader + "DIM2: D" + kSep + "F" + kSep + " tP     2.250000    -3.125000    -3.125000     1.500000\r\n",
             false},
        Case{"a stray line", kHeader + kRowX + "X 1.5 2.25\r\n", false}),
    [](const ::testing::TestParamInfo<Case>& param) { return CaseName(param.param.what); });
} // namespace
