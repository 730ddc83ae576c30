#pragma once

// Every test of the settings store gets a store of its own that it may fill and break: on
// Linux a fresh temporary config folder ($XDG_CONFIG_HOME), on Windows the current user's
// registry of the build's own wine prefix, with the maker's key removed before and after
// each test (the tests that touch it hold one CTest resource lock, so none run at once).
// The platform's part lives in StoreSandbox-qt.cpp and StoreSandbox-win32.cpp.

#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

inline constexpr char kTestApplicationName[] = "RTF2Qastor11";

/// Something that keeps the store from being reached, and how to take it away again.
struct StoreObstacle
{
    std::string name;
    std::function<void()> block;
    std::function<void()> unblock;
};

class StoreSandboxTest : public ::testing::Test
{
protected:
    StoreSandboxTest();
    ~StoreSandboxTest() override;

    void SetUp() override;
    void TearDown() override;

    /// A store of the program's settings key under the application name.
    static CSettingsStore Store(const std::string& applicationName = kTestApplicationName)
    {
        return CSettingsStore(kSettingsKey, applicationName);
    }

    /// What Location() gives for the application name in this sandbox.
    std::string ExpectedLocation(const std::string& applicationName = kTestApplicationName) const;

    /// The obstacles this platform can put in the store's way, for the application name
    /// kTestApplicationName.
    std::vector<StoreObstacle> Obstacles() const;

    /// False where the system cannot keep every byte of a text unchanged (a multibyte ANSI
    /// code page, where some byte runs are no characters).
    static bool KeepsEveryByte();

    struct SSandbox;
    std::unique_ptr<SSandbox> m_pSandbox;
};
