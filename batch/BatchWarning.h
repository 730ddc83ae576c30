#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Where a warning about a report points, with what it quotes from there.
struct WarningExample
{
    std::int64_t line = 0;   ///< the report's line, from 1; 0 for none
    std::string dimension;   ///< the dimension name of the block; empty outside one
    std::string subject;     ///< what the warning quotes: a row, a heading, a name (shortened)
    int numbers = 0;         ///< a short row: the numbers it gave; a cut line: the bytes lost
    std::size_t columns = 0; ///< a short row: the columns its heading names
    /// EmptyName, EscapeInName: which name ("feature name"); a short row: which of its
    /// numbers the record's fields took; NumberOutOfRange: the number's text
    std::string which;
};

/// A doubt about what a run wrote, as a value next to its problems: one kind in one report
/// (or about the database folder), with how often it occurred there and the first few places.
/// A warning changes nothing that is written; BatchWarningText makes its words.
struct BatchWarning
{
    enum class Kind
    {
        UnreadableRow,          ///< a row's first number could not be read; written as four zeros
        ShortRow,               ///< a row gives fewer numbers than its heading names columns
        DecimalComma,           ///< a row's reading stopped at a decimal comma
        NumberOutOfRange,       ///< a row's number lies beyond the range of a double; written as inf
        ColumnOrder,            ///< a heading whose first column is not a measured value
        EmptyName,              ///< the name that serves as the variable name is empty
        EscapeInName,           ///< a name holds RTF control words or escapes
        EndOfTextByte,          ///< a byte 0x1A ended the report with bytes after it
        NulCutLine,             ///< a NUL byte cut a line
        CutReport,              ///< the report ends inside a dimension block without a line end
        Mended,                 ///< field-separator or CR bytes of inserted texts written as blanks
        NoDatabaseFolder,       ///< no database folder: the records have no DIRECTORY line
        DatabaseFolderNotFound, ///< the database folder does not exist here
        DatabaseFolderNoDbd,    ///< the database folder holds no .DBD file
        ConvertedBefore,        ///< a report of the same bytes was converted before, by an earlier
                                ///< run of the folder's log or earlier in this run
        StationFile,            ///< lines of the report folder's station file that were not taken
    };

    /// How many places of one kind a report's warning names; the rest are counted.
    static constexpr std::size_t kExampleLimit = 3;

    Kind kind = Kind::UnreadableRow;
    std::string path;                     ///< the report, or the database folder
    std::int64_t count = 1;               ///< occurrences in the report: rows, blocks, lines
    std::vector<WarningExample> examples; ///< the first ones, at most kExampleLimit
    std::string heading;                  ///< ColumnOrder: the heading
    std::string sentence;                 ///< ColumnOrder: what the records take from where;
                                          ///< EscapeInName: not empty when the names were decoded;
                                          ///< ConvertedBefore: when, by whom and into what
                                          ///< ("2026-12-20 14:03 by quality on CMM-2 into
                                          ///< QASTOR11.TMP"), empty for earlier in this run
};

/// The words of one example of the warning (index below examples.size(), or 0 for a warning
/// without examples), with `shownPath` where the path goes, e.g. "'BRACKET-7.rtf' line 14
/// (D10): row 'DF n/a' could not be read; written as four zeros". Control bytes of the path
/// and the quoted text are shown escaped.
std::string BatchWarningText(const BatchWarning& warning, std::size_t example, std::string_view shownPath);
/// "and 412 more rows that could not be read in 'BRACKET-7.rtf'" for a warning that names fewer
/// places than it counts, its kind and report named; empty otherwise.
std::string BatchWarningMoreText(const BatchWarning& warning);
/// The warning that the report at `path` has the same bytes as `earlierPath`, converted as
/// `when` says ("2026-12-20 14:03 by quality on CMM-2 into QASTOR11.TMP"); an empty `when`
/// stands for earlier in this run.
BatchWarning ConvertedBeforeWarning(std::string path, std::string earlierPath, std::string when);

/// The warning that the report at `path` is the same file as `firstPath`, listed earlier in the
/// run, so that its records are in the import file twice.
BatchWarning ListedBeforeWarning(std::string path, std::string firstPath);
/// The places the warning stands for: its examples and the places of its "and N more" line;
/// one for a warning whose words count its places themselves.
std::int64_t WarningPlaces(const BatchWarning& warning);
/// Every line of the warning, its path whole: the examples, then the count of the rest.
std::vector<std::string> BatchWarningLines(const BatchWarning& warning);

/// What the records take from which column when the heading's names are `names`: "the records
/// take the row's numbers by position: field 4 holds NOMINAL, fields 2 and 3 hold -TOL, and
/// MEAS is in no field"; empty when the first column is a measured value or nothing is named.
std::string ColumnOrderSentence(std::span<const std::string_view> names);
/// Whether ColumnOrderSentence gives a sentence for `names`, without making it.
bool ColumnOrderInDoubt(std::span<const std::string_view> names);
