#pragma once

// Helpers shared by the conversion tests: a byte comparison that shows where two outputs part,
// conversion from memory through the stream seam, failing streams, and scratch folders.

#include "ByteSink.h"
#include "ByteSource.h"
#include "ConvertOutcome.h"
#include "ImportWriter.h"
#include "MemorySource.h"
#include "ReportConverter.h"
#include "ReportReader.h"
#include "StringSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace convert_test
{

/// The bytes with the separator, CR, LF, NUL and other control or high bytes made visible.
inline std::string Visible(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes)
    {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\x03')
            out += "{SEP}";
        else if (c == '\r')
            out += "{CR}";
        else if (c == '\n')
            out += "{LF}\n";
        else if (u < 0x20 || u >= 0x7F)
        {
            out += "{0x";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
            out += '}';
        }
        else
            out += c;
    }
    return out;
}

/// Passes when both byte strings are equal; otherwise names the first differing offset and
/// shows a window of both around it.
inline ::testing::AssertionResult SameBytes(std::string_view expected, std::string_view actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    const std::size_t offset = static_cast<std::size_t>(mismatch.first - expected.begin());
    const std::size_t from = offset > 40 ? offset - 40 : 0;
    return ::testing::AssertionFailure()
           << "bytes differ at offset " << offset << " (expected " << expected.size()
           << " bytes, got " << actual.size() << ")\n--- expected from offset " << from << ":\n"
           << Visible(expected.substr(std::min(from, expected.size()), 120))
           << "\n--- actual from offset " << from << ":\n"
           << Visible(actual.substr(std::min(from, actual.size()), 120));
}

/// What a conversion from memory gave.
struct MemoryResult
{
    ConvertOutcome outcome;
    std::string import;
};

/// Runs one report through the stream seam as ConvertReport does (reset, scan, flush), reading
/// it in reads of at most `maxRead` bytes into chunks of `chunkBytes`.
inline MemoryResult ConvertInMemory(CReportConverter& converter, std::string_view report,
                                    std::size_t chunkBytes = CReportReader::kChunkBytes,
                                    std::size_t maxRead = static_cast<std::size_t>(-1))
{
    MemoryResult result;
    result.outcome = converter.ConvertBytes(report, result.import, chunkBytes, maxRead);
    return result;
}

inline std::string ConvertInMemory(std::string_view report)
{
    CReportConverter converter;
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
        return {0, true, m_nErrorNumber};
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

    bool Write(const char* data, std::size_t size, int& errorNumber) override
    {
        ++m_nWrites;
        if (m_strWritten.size() + size > m_nCapacity)
        {
            errorNumber = m_nErrorNumber;
            return false;
        }
        m_strWritten.append(data, size);
        return true;
    }

    std::string m_strWritten;
    int m_nWrites = 0;

private:
    std::size_t m_nCapacity;
    int m_nErrorNumber;
};

/// A fresh, empty folder below the system's temporary folder, removed again at the end.
class CScratchFolder
{
public:
    CScratchFolder()
    {
        std::random_device seed;
        m_path = std::filesystem::temp_directory_path() /
                 ("rtf_convert_test_" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(m_path);
    }
    ~CScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline void WriteFile(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The file header block as the converter writes it for the given values.
inline std::string FileHeader(std::string_view varName, std::string_view directory,
                              std::string_view fileLine)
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

} // namespace convert_test
