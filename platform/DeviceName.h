#pragma once

#include <string>

/// Windows: true when the path names a device rather than a file, by its name alone and
/// without opening it: a DOS device name as the system itself decides it (CON, NUL, COM1,
/// also inside a folder where the system's rules make one of it), and every path in the device
/// namespace ("\\.\" or "\\?\") that does not lead to a drive or a share. Opening a device can
/// block or act on the device (a serial port's control lines change), so a report path that
/// names one is refused before it is opened, as a POSIX system refuses one by its file type.
bool IsDeviceName(const std::string& path);
