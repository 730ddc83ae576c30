#pragma once

#include "convert/ReportObserver.h"

#include <cstddef>

/// What makes the reading of a row fall short (see ReadingFellShort), one kind for each row: a
/// reading stopped at a decimal comma behind a number, no number read at all, or fewer than the
/// heading names. A number beyond the range of a double is a doubt beside these (see
/// RowReading::outOfRange).
enum class RowDoubt
{
    None,
    Unreadable,
    Short,
    DecimalComma,
};

constexpr RowDoubt RowDoubtOf(const RowReading& reading, std::size_t headingColumns) noexcept
{
    if (reading.bTruePosition || !ReadingFellShort(reading, headingColumns))
        return RowDoubt::None;
    if (reading.stopByte == ',' && reading.numbersRead > 0)
        return RowDoubt::DecimalComma;
    return reading.numbersRead == 0 ? RowDoubt::Unreadable : RowDoubt::Short;
}
