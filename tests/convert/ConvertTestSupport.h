#pragma once

// Helpers shared by the conversion tests: conversion from memory through the stream seam,
// failing streams, the expected header block and the reader's pieces. The byte comparison,
// scratch folders and file helpers come from the shared test support.

#include "convert/ByteSink.h"
#include "convert/ByteSource.h"
#include "convert/ConvertOutcome.h"
#include "convert/ImportWriter.h"
#include "convert/MemorySource.h"
#include "convert/ReportConverter.h"
#include "convert/ReportReader.h"
#include "convert/StringSink.h"

#include "tests/support/FileBytes.h"
#include "tests/support/SameBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace convert_test
{

/// No database folder and the dimension name as the variable name (VARNAME:0): the options
/// of most cases here, whose expected bytes are the shortest with them.
inline ConvertOptions DimensionNaming(std::string databaseFolder = {})
{
    return {std::move(databaseFolder), NamingChoice::Dimension};
}

/// What a conversion from memory gave.
struct MemoryResult
{
    ConvertOutcome outcome;
    std::string import;
};

/// Runs one report through the stream seam as ConvertReport does (scan, flush), reading it in
/// reads of at most `maxRead` bytes into chunks of `chunkBytes`.
inline MemoryResult ConvertInMemory(CReportConverter& converter, std::string_view report,
                                    std::size_t chunkBytes = CReportReader::kChunkBytes,
                                    std::size_t maxRead = static_cast<std::size_t>(-1))
{
    MemoryResult result;
    result.outcome = converter.ConvertBytes(report, result.import, chunkBytes, maxRead);
    return result;
}

/// The import text of one report converted with DimensionNaming().
inline std::string ConvertInMemory(std::string_view report)
{
    CReportConverter converter(DimensionNaming());
    return ConvertInMemory(converter, report).import;
}

/// A source that hands out its bytes and then fails with `errorNumber`.
class CFailingSource final : public CByteSource
{
public:
    CFailingSource(std::string_view data, int errorNumber) : m_memory(data), m_nErrorNumber(errorNumber) {}

    SourceRead Read(char* buffer, std::size_t capacity) override
    {
        const SourceRead read = m_memory.Read(buffer, capacity);
        if (read.count > 0)
            return read;
        return {0, std::error_code(m_nErrorNumber, std::generic_category())};
    }

private:
    CMemorySource m_memory;
    int m_nErrorNumber;
};

/// A sink that takes `capacity` bytes and then fails every write with `errorNumber`.
class CFailingSink final : public CByteSink
{
public:
    CFailingSink(std::size_t capacity, int errorNumber) : m_nCapacity(capacity), m_nErrorNumber(errorNumber) {}

    std::error_code Write(const char* data, std::size_t size) override
    {
        ++m_nWrites;
        if (m_strWritten.size() + size > m_nCapacity)
            return std::error_code(m_nErrorNumber, std::generic_category());
        m_strWritten.append(data, size);
        return {};
    }

    std::string m_strWritten;
    int m_nWrites = 0;

private:
    std::size_t m_nCapacity;
    int m_nErrorNumber;
};

/// The file header block as the converter writes it for the given values.
inline std::string FileHeader(std::string_view varName, std::string_view directory, std::string_view fileLine)
{
    std::string out = "READLOCK:10\x03 WRITELOCK:20\x03 MEMPAGES:64\x03 VARNAME:";
    out.append(varName);
    out += "\x03 CONTROLCALC:0\x03 USERID:0\x03\r\n";
    if (!directory.empty())
    {
        out += " DIRECTORY: ";
        out.append(directory);
        out += "\r\n";
    }
    out += "FILE: ";
    out.append(fileLine);
    out += "\r\n";
    return out;
}

/// Every piece the reader gives from `source` with chunks of `chunkBytes`, each checked to be at
/// most a piece long and NUL-terminated; the reading must end without a failure.
inline std::vector<std::string> ReaderPieces(CByteSource& source, std::size_t chunkBytes)
{
    CReportReader reader(source, chunkBytes);
    std::vector<std::string> pieces;
    char line[CReportReader::kPieceBytes + 1];
    std::size_t length = 0;
    while (reader.ReadPiece(line, length))
    {
        EXPECT_LE(length, CReportReader::kPieceBytes);
        EXPECT_EQ(line[length], '\0');
        pieces.emplace_back(line, length);
    }
    EXPECT_FALSE(reader.Failed()) << reader.Error();
    return pieces;
}

} // namespace convert_test
