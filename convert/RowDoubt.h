#pragma once

#include "convert/ReportObserver.h"

#include <cstddef>

/// What makes a row doubtful (see RowInDoubt), one kind for each row: a reading stopped at a
/// decimal comma behind a number, no number read at all, or fewer than the heading names.
enum class RowDoubt
{
    None,
    Unreadable,
    Short,
    DecimalComma,
};

constexpr RowDoubt RowDoubtOf(const RowReading& reading, std::size_t headingColumns) noexcept
{
    if (!RowInDoubt(reading, headingColumns))
        return RowDoubt::None;
    if (reading.stopByte == ',' && reading.numbersRead > 0)
        return RowDoubt::DecimalComma;
    return reading.numbersRead == 0 ? RowDoubt::Unreadable : RowDoubt::Short;
}
