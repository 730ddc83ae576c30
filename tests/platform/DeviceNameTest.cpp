// Which report paths name a device on Windows, decided by name before anything is opened.
// Only the system's decision is asked for: no device is opened here. Names whose meaning
// depends on the Windows version (a device name with an extension inside a folder) are left out.
#include "platform/DeviceName.h"
#include "batch/ImportLocation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>

namespace
{
TEST(DeviceNameTest, DevicesAreKnownByNameAndFilesAreNot)
{
    const std::pair<const char*, bool> cases[] = {
        {"NUL", true},
        {"nul", true},
        {"CON", true},
        {"COM1", true},
        {"LPT1", true},
        {"AUX", true},
        {"\\\\.\\pipe\\reports", true}, // a named pipe: opening one connects to its server
        {"\\\\.\\COM1", true},
        {"\\\\?\\GLOBALROOT\\Device\\Null", true},
        {"C:\\reports\\a.rtf", false},
        {"a.rtf", false},
        {"CONSOLE.rtf", false},
        {"COM10x.rtf", false},
        {"C:\\NULL\\a.rtf", false},
        {"\\\\server\\share\\a.rtf", false},
        {"\\\\.\\C:\\reports\\a.rtf", false}, // the device namespace leading to a drive
        {"\\\\?\\C:\\reports\\a.rtf", false},
        {"\\\\?\\UNC\\server\\share\\a.rtf", false},
        {"\\\\?\\unc\\server\\share\\a.rtf", false},
        // Only letters match in either case: "|" is no separator, and this is no share.
        {"\\\\?\\UNC|server\\share\\a.rtf", true},
        {"\\\\?\\unc|server\\share\\a.rtf", true},
        // The object manager's own prefix leads into the same namespace.
        {"\\??\\pipe\\x", true},
        {"\\??\\GLOBALROOT\\Device\\Null", true},
        {"\\??\\C:\\reports\\a.rtf", false},
        {"\\??\\UNC\\server\\share\\a.rtf", false},
        {"/\?\?/pipe/x", true}, // escaped: "??/" would be a trigraph
        {"\\\\?\\globalroot\\Device\\Null", true},
        // "." and ".." in the device namespace could lead from a drive to a device.
        {"\\\\.\\C:\\..\\pipe\\x", true},
        {"//./C:/../pipe/x", true},
        {"\\\\?\\C:\\reports\\.\\a.rtf", true},
        {"C:\\reports\\..\\a.rtf", false},
        // A server's pipe and mailslot shares hold pipes and mailslots, not files.
        {"\\\\localhost\\pipe\\x", true},
        {"\\\\server\\PIPE\\x", true},
        {"//server/mailslot/x", true},
        {"\\\\?\\UNC\\server\\pipe\\x", true},
        {"\\\\server\\pipes\\a.rtf", false},
        {"\\\\pipe\\share\\a.rtf", false},
        {"", false},
    };
    for (const auto& [path, device] : cases)
        EXPECT_EQ(IsDeviceName(path), device) << path;
}
// A report folder in the device namespace, or one that names a device, is refused before its
// import file is touched: "\\.\C:\" would write to the drive's root as a device path, and the
// folder of a device given as the first report would make the import file a device too. The
// long form of a disk path ("\\?\C:\", "\\?\UNC\") is a folder, its names taken as they stand.
TEST(DeviceNameTest, ReportFolderInTheDeviceNamespaceIsRefused)
{
    const std::pair<const char*, bool> cases[] = {
        {"\\\\.\\C:\\", true},
        {"\\\\.\\C:\\reports", true},
        {"//./C:/reports/", true},
        {"\\\\.\\pipe", true},
        {"\\\\.\\COM1", true},
        {"\\\\.\\UNC\\server\\share\\", true},
        {"\\\\?\\GLOBALROOT\\Device\\", true},
        {"\\\\?\\globalroot\\Device\\HarddiskVolume1\\reports\\", true},
        {"\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\", true},
        {"\\\\?\\C:\\reports\\..\\..\\pipe\\", true},
        {"\\\\?\\UNC\\server\\pipe\\", true},
        {"\\??\\pipe\\", true},
        {"\\??\\C:\\reports\\", true},
        {"\\??\\UNC\\server\\share\\", true},
        {"\\\\localhost\\pipe\\", true},
        {"NUL", true},
        {"nul\\", true},
        {"COM1/", true},
        {"C:\\reports\\NUL\\", true},
        {"\\\\?\\C:\\reports", false},
        {"\\\\?\\C:\\", false},
        {"\\\\?\\UNC\\server\\share\\reports\\", false},
        {"\\\\?\\C:\\reports\\NUL\\", false}, // no device names in the long form: a folder named NUL
        {"C:\\reports\\", false},
        {"C:\\NULL\\", false},
        {"reports", false},
        {"\\\\server\\share\\reports", false},
    };
    for (const auto& [folder, refused] : cases)
    {
        BatchRequest request;
        request.reportFolder = folder;
        const auto resolved = ResolveImportLocation(request);
        const BatchProblem* problem = std::get_if<BatchProblem>(&resolved);
        EXPECT_EQ(problem != nullptr, refused) << folder;
        if (problem != nullptr)
        {
            EXPECT_EQ(problem->kind, BatchProblem::Kind::ReportFolderIsDevice) << folder;
        }
    }
}
} // namespace
