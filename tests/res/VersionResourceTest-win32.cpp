// The version information of the built executables, as Explorer's Details tab reads it: every
// text filled in, the versions equal to what --version prints and to the packages' names, and
// the numeric version the same three fields with a fourth of 0.
#include "cli/BatchCli.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Ties the path of a built program to the file name that its OriginalFilename text has to equal.
struct Executable
{
    const char* path;
    const char* fileName;
};

// Both tests loop over this table, so a program added here is held to the same texts, version
// numbers and manifest entry as the others.
const Executable kExecutables[] = {
    {RTF_DIALOG_EXE, "RTF2Qastor11.exe"},
    {RTF_BATCH_EXE, "rtf2qastor11-batch.exe"},
};

// Converts UTF-8 to UTF-16 in two calls: the first, given no buffer, returns the length needed,
// and the second fills a string of that size. The byte count is passed explicitly, so no
// terminator is counted. Empty text gives length 0 and an empty result.
std::wstring Wide(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// Goes the opposite way to Wide with the same two calls, so that resource texts can be compared
// with std::string values.
std::string Narrow(const std::wstring& text)
{
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    // Windows requires the last two arguments, the default character and its flag, to be null for
    // CP_UTF8; otherwise the call fails.
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}

/// The version information block of one file, read as the shell reads it.
class VersionInfo
{
public:
    // Loads the whole block once; Text and Fixed then only look things up in it. A failure at
    // either step leaves m_block empty, which is what Read reports.
    explicit VersionInfo(const std::string& path)
    {
        const std::wstring widePath = Wide(path);
        DWORD handle = 0;
        const DWORD size = GetFileVersionInfoSizeW(widePath.c_str(), &handle);
        if (size == 0)
            return;
        m_block.resize(size);
        // The buffer already has its full size here, so it must be emptied on failure, or Read
        // would report a block of zeros as loaded.
        if (!GetFileVersionInfoW(widePath.c_str(), 0, size, m_block.data()))
            m_block.clear();
    }

    bool Read() const { return !m_block.empty(); }

    /// A text of the U.S. English, Unicode table; "<missing>" when there is none.
    std::string Text(const char* name) const
    {
        void* value = nullptr;
        UINT length = 0;
        // The eight hex digits are the language 0x0409 followed by the code page 0x04B0, which is
        // 1200, UTF-16.
        const std::wstring query = L"\\StringFileInfo\\040904B0\\" + Wide(name);
        if (!VerQueryValueW(m_block.data(), query.c_str(), &value, &length) || value == nullptr)
            return "<missing>";
        // For a string value the length counts characters, not bytes, and the pointer leads into
        // m_block, hence the copy.
        std::wstring text(static_cast<const wchar_t*>(value), length);
        // The reported length includes the terminating NUL. Left in place it would make the text
        // one character longer than the expected one, and the comparison would fail.
        while (!text.empty() && text.back() == L'\0')
            text.pop_back();
        return Narrow(text);
    }

    // Returns a pointer into m_block, valid only while this object lives, or null when the root
    // block is absent or shorter than the structure.
    const VS_FIXEDFILEINFO* Fixed() const
    {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(m_block.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
            return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

private:
    std::vector<unsigned char> m_block;
};

// Runs the command line code within the test process and strips the program name in front and the
// line ending behind. The checks are EXPECT_ ones because ASSERT_ returns without a value and
// cannot be used in a function that returns a string.
std::string CliVersion()
{
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunBatchCli({"--version"}, out, err), 0);
    const std::string prefix = std::string(kBatchProgramName) + " ";
    std::string printed = out.str();
    EXPECT_EQ(printed.rfind(prefix, 0), 0u) << printed;
    printed = printed.substr(prefix.size());
    while (!printed.empty() && (printed.back() == '\n' || printed.back() == '\r'))
        printed.pop_back();
    return printed;
}

/// "1.0.1" as the four 16-bit fields of the numeric version, the fourth 0.
std::vector<unsigned> VersionFields(const std::string& version)
{
    // Each round reads one number and steps over the character after it, so "1.0.1" gives 1, 0, 1
    // and is then padded to 1, 0, 1, 0. Text that does not start with a number where one is due
    // gives an empty vector.
    std::vector<unsigned> fields;
    const char* position = version.data();
    const char* const end = version.data() + version.size();
    while (position < end)
    {
        unsigned field = 0;
        const auto [next, error] = std::from_chars(position, end, field);
        if (error != std::errc())
            return {};
        fields.push_back(field);
        // Stepping past the separator is done only when there is one, so position never goes
        // beyond end.
        position = next == end ? end : next + 1;
    }
    fields.resize(4, 0);
    return fields;
}

TEST(VersionResourceTest, BothExecutablesCarryTheVersionThatVersionPrints)
{
    const std::string version = CliVersion();
    const std::vector<unsigned> fields = VersionFields(version);
    // The size is 4 unless parsing failed, when it is 0; stopping here keeps the indexing below
    // within bounds.
    ASSERT_EQ(fields.size(), 4u) << version;
    EXPECT_EQ(fields[3], 0u) << "a fourth version field is ignored by Windows Installer: " << version;

    std::string companyName;
    std::string productName;
    for (const Executable& executable : kExecutables)
    {
        SCOPED_TRACE(executable.fileName);
        const VersionInfo info(executable.path);
        ASSERT_TRUE(info.Read()) << "no version information in " << executable.path;
        EXPECT_EQ(info.Text("FileVersion"), version);
        EXPECT_EQ(info.Text("ProductVersion"), version);
        EXPECT_EQ(info.Text("OriginalFilename"), executable.fileName);
        for (const char* name : {"ProductName", "CompanyName", "FileDescription", "LegalCopyright"})
        {
            const std::string text = info.Text(name);
            EXPECT_NE(text, "<missing>") << name;
            EXPECT_FALSE(text.empty()) << name;
        }
        EXPECT_NE(info.Text("LegalCopyright").find(info.Text("CompanyName")), std::string::npos)
            << info.Text("LegalCopyright");
        // The two programs are one product of one maker.
        if (companyName.empty())
        {
            // The first program sets the names that the second one must match.
            companyName = info.Text("CompanyName");
            productName = info.Text("ProductName");
        }
        EXPECT_EQ(info.Text("CompanyName"), companyName);
        EXPECT_EQ(info.Text("ProductName"), productName);

        const VS_FIXEDFILEINFO* fixed = info.Fixed();
        ASSERT_NE(fixed, nullptr);
        // Each 32-bit half packs two fields, the earlier one in the high word: for "1.0.1" both
        // halves are 0x00010000, from 1 and 0, then from 1 and 0 again.
        EXPECT_EQ(fixed->dwFileVersionMS, (fields[0] << 16) | fields[1]);
        EXPECT_EQ(fixed->dwFileVersionLS, (fields[2] << 16) | fields[3]);
        EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
        EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    }
    EXPECT_EQ(productName, "RTF2Qastor11");

    // The packages are named by the same version.
    EXPECT_EQ(std::string(RTF_ZIP_NAME), "RTF2Qastor11-" + version + "-win64");
    EXPECT_EQ(std::string(RTF_MSI_NAME), "RTF2Qastor11-" + version + "-x64.msi");
}

/// The application manifest of a file (resource type 24, id 1), as the loader reads it; empty
/// when it has none.
std::string ManifestOf(const std::string& path)
{
    // Loading as a data file maps the program without running its code or resolving its imports,
    // so its resources can be read without starting it.
    const HMODULE module = LoadLibraryExW(Wide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr)
        return {};
    std::string text;
    if (const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)))
    {
        const HGLOBAL loaded = LoadResource(module, found);
        // The pointer leads into the mapped module and is valid only until FreeLibrary, so the
        // bytes are copied into text first. The handle from LoadResource needs no release of its
        // own.
        const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
        if (bytes != nullptr)
            text.assign(static_cast<const char*>(bytes), SizeofResource(module, found));
    }
    FreeLibrary(module);
    return text;
}

// Both programs take paths beyond 260 characters where the system allows them: their manifests
// say so.
TEST(VersionResourceTest, BothExecutablesAreLongPathAware)
{
    for (const Executable& executable : kExecutables)
    {
        SCOPED_TRACE(executable.fileName);
        const std::string manifest = ManifestOf(executable.path);
        // The element is matched as one string, namespace included, so a value of false or another
        // namespace fails as well.
        EXPECT_NE(manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true"
                                "</longPathAware>"),
                  std::string::npos)
            << manifest;
    }
}
} // namespace
