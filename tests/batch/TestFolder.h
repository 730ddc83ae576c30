#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

/// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class CTestFolder
{
public:
    CTestFolder()
    {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        do
            m_path = base / ("rtf-batch-test-" + std::to_string(random()));
        while (!std::filesystem::create_directory(m_path));
    }
    ~CTestFolder()
    {
        std::error_code ignored; // a test may leave a read-only or odd entry behind
        std::filesystem::remove_all(m_path, ignored);
    }
    CTestFolder(const CTestFolder&) = delete;
    CTestFolder& operator=(const CTestFolder&) = delete;

    /// The folder's path with a trailing "/".
    std::string Folder() const { return m_path.string() + "/"; }
    std::string Path(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good()) << "cannot write test file " << path;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The bytes around offset with the separator 0x03, CR and LF made visible.
inline std::string VisibleWindow(const std::string& bytes, std::size_t offset)
{
    const std::size_t first = offset < 40 ? 0 : offset - 40;
    std::string shown;
    for (std::size_t i = first; i < bytes.size() && i < offset + 40; ++i)
    {
        const char byte = bytes[i];
        shown += byte == '\x03' ? std::string("{SEP}") : byte == '\r' ? std::string("{CR}")
               : byte == '\n' ? std::string("{LF}\n") : std::string(1, byte);
    }
    return shown;
}

/// Compares two byte strings whole; on a mismatch names the first differing offset and shows
/// both sides around it.
inline ::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    std::size_t offset = 0;
    while (offset < actual.size() && offset < expected.size() && actual[offset] == expected[offset])
        ++offset;
    return ::testing::AssertionFailure()
           << "bytes differ at offset " << offset << " (actual " << actual.size() << " bytes, expected "
           << expected.size() << ")\n--- actual:\n" << VisibleWindow(actual, offset) << "\n--- expected:\n"
           << VisibleWindow(expected, offset);
}
