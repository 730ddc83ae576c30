#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

/// How the four number fields of a DIM2 record take the row's numbers.
enum class FillChoice
{
    ByPosition, ///< field 1 the second number, fields 2 and 3 the third, field 4 the first
    ByName,     ///< as by position with the columns in the order MEAS NOMINAL +TOL -TOL
};

/// Whether a heading name is that of a measured-value column: MEAS, MEASURED, ACTUAL or ACT,
/// in any case.
bool IsMeasuredValueName(std::string_view name) noexcept;

/// A block's heading as the row writer fills by it: where its names end on the heading's line,
/// and which of a row's numbers goes to which field.
struct ColumnFilling
{
    /// The heading names a measured value, NOMINAL and +TOL, and the run fills by name: the
    /// fields take the numbers under those names.
    bool bByName = false;
    /// The row's numbers (from 0) that field 1, fields 2 and 3 and field 4 take: by position
    /// 1, 2 and 0; by name NOMINAL's, +TOL's and the measured value's.
    std::array<std::size_t, 3> source{1, 2, 0};
    /// Where the label's column ends on the heading's cleaned line ("AX" ends at 2).
    std::size_t axisEnd = 0;
    /// Where each name ends on that line, one past its last byte: a row's numbers stand
    /// right-aligned under them.
    std::vector<std::size_t> nameEnds;

    /// The numbers the by-name reading takes from a row: as many as the heading names, and
    /// at least the three the fields need.
    std::size_t NumbersWanted() const noexcept { return nameEnds.size() > 3 ? nameEnds.size() : 3; }
};

/// The filling of a block whose cleaned heading line (it begins with "AX ") is `line`, under
/// the run's choice. A heading that lacks a measured value, NOMINAL or +TOL, or names more
/// columns than a row is read for (kMaxRowNumbers), is filled by position whatever the choice.
void FillingOfHeading(std::string_view line, FillChoice choice, ColumnFilling& filling);

/// The most numbers of one row that the by-name reading takes.
inline constexpr std::size_t kMaxRowNumbers = 32;

/// The column (from 0, a heading name) under which a cell that ends at `end` on its cleaned
/// row line was printed: the first name whose end it reaches without reaching back to the name
/// before; kNoColumn for a cell under the label or past the last name.
inline constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);
std::size_t ColumnUnder(const ColumnFilling& filling, std::size_t end) noexcept;

/// The words of one field's filling in a sentence: "field 1", "fields 2 and 3", "field 4".
std::string_view FieldWords(std::size_t field) noexcept;
