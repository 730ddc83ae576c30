#pragma once

#include <string>

/// Windows: true when the path names a device rather than a file, by its name alone and
/// without opening it: a DOS device name as the system itself decides it (CON, NUL, COM1,
/// also inside a folder where the system's rules make one of it), and every path in the device
/// namespace ("\\.\" or "\\?\") that does not lead to a drive or a share. Opening a device can
/// block or act on the device (a serial port's control lines change), so a report path that
/// names one is refused before it is opened, as a POSIX system refuses one by its file type.
bool IsDeviceName(const std::string& path);

/// Windows: true when a report folder (as given, with or without its last separator) leads
/// into the device namespace or names a device, so that nothing in it is to be opened: every
/// folder under "\\.\" or "\??\" (even one that leads to a drive: "\\.\C:\" writes to
/// the drive as a device path, and a tool that checks the folder by its name sees no drive), a
/// "\\?\" folder that is no drive or share path (GLOBALROOT, a volume or a pipe), and a
/// folder whose own name is a device (NUL, C:\reports\COM1). "\\?\C:\..." and
/// "\\?\UNC\server\share\...", the long forms of disk paths, are folders.
bool IsDeviceFolder(const std::string& folder);
