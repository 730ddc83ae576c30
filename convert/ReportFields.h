#pragma once

#include <cstdint>
#include <string>

/// What the lines of one report have given so far for the records of its rows: the part
/// header's values, the statistics count, the names of the current dimension block, and whether
/// the file header block is still to be written. Every report starts from Reset.
struct ReportFields
{
    std::string m_strDimName;          ///< dimension name of the current block
    std::string m_strFeatureName;      ///< feature name of the current block
    std::string m_strPartName;         ///< part name or number of the report
    std::string m_strDate;             ///< date of the report, as written in it
    std::string m_strTime;             ///< time of the report, in 24-hour form once read
    std::int32_t m_nStatsCount = 1;    ///< the last statistics count before the first row
    std::int32_t m_bHeaderPending = 1; ///< 1 while the file header block is still to be written
    std::int32_t m_nMendedTexts = 0;   ///< texts whose 0x03 or CR bytes were written as blanks

    /// The start of a report: names, date and time empty (their room is kept for the next
    /// report), count 1, file header block pending.
    void Reset() noexcept
    {
        m_strDimName.clear();
        m_strFeatureName.clear();
        m_strPartName.clear();
        m_strDate.clear();
        m_strTime.clear();
        m_nStatsCount = 1;
        m_bHeaderPending = 1;
        m_nMendedTexts = 0;
    }
};
