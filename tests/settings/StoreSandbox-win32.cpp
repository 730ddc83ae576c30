// The sandbox on Windows: the current user's registry of the build's own wine prefix. The
// maker's key is removed before and after each test, so each starts from a fresh account.
#include "tests/settings/StoreSandbox.h"

#include <windows.h>

namespace
{
constexpr char kMakerKey[] = "software\\Marrowick";
constexpr char kProgramKey[] = "software\\Marrowick\\RTF2QASTOR22";

void RemoveMakerKey()
{
    const LSTATUS status = RegDeleteTreeA(HKEY_CURRENT_USER, kMakerKey);
    ASSERT_TRUE(status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) << "RegDeleteTreeA: " << status;
}

// Creates the key as volatile (an existing key would keep its kind) and checks that a non-volatile key cannot be made below it,
// which is what keeps the store from being reached.
void CreateVolatileKey(const std::string& path)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_READ | KEY_WRITE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    HKEY child = nullptr;
    const LSTATUS status = RegCreateKeyExA(key, "child", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                                           nullptr, &child, nullptr);
    if (child != nullptr)
        RegCloseKey(child);
    RegCloseKey(key);
    ASSERT_EQ(status, ERROR_CHILD_MUST_BE_VOLATILE);
}

void CreateKey(const std::string& path)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}
} // namespace

struct StoreSandboxTest::SSandbox
{};

StoreSandboxTest::StoreSandboxTest() : m_pSandbox(std::make_unique<SSandbox>()) {}
StoreSandboxTest::~StoreSandboxTest() = default;

void StoreSandboxTest::SetUp()
{
    RemoveMakerKey();
}

void StoreSandboxTest::TearDown()
{
    RemoveMakerKey();
}

std::string StoreSandboxTest::ExpectedLocation(const std::string& applicationName) const
{
    return std::string("HKEY_CURRENT_USER\\") + kProgramKey + '\\' + applicationName;
}

std::vector<StoreObstacle> StoreSandboxTest::Obstacles() const
{
    const std::string applicationKey = std::string(kProgramKey) + '\\' + kTestApplicationName;
    return {
        {"maker key is volatile",
         [] {
             RemoveMakerKey();
             CreateVolatileKey(kMakerKey);
         },
         [] { RemoveMakerKey(); }},
        {"application key is volatile",
         [=] {
             RemoveMakerKey();
             CreateKey(kProgramKey);
             CreateVolatileKey(applicationKey);
         },
         [] { RemoveMakerKey(); }},
    };
}

// The registry keeps texts in UTF-16, so a text survives only where every byte is a
// character of the ANSI code page that converts back to the same byte.
bool StoreSandboxTest::KeepsEveryByte()
{
    std::string bytes;
    for (int value = 1; value < 256; ++value)
        bytes += static_cast<char>(value);
    wchar_t wide[256] = {};
    const int length =
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), wide, 256);
    if (length != static_cast<int>(bytes.size()))
        return false;
    char back[512] = {};
    BOOL lossy = FALSE;
    const int backLength = WideCharToMultiByte(CP_ACP, 0, wide, length, back, sizeof back, nullptr, &lossy);
    return !lossy && std::string(back, static_cast<std::size_t>(backLength)) == bytes;
}
