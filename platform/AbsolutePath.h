#pragma once

#include <string>

/// The path made absolute against the current folder (on Windows against the current folder
/// of its drive, as the system means "Z:a.rtf" or "\a.rtf"); "." and ".." are left as they are
/// on POSIX, where a link may stand before them. A path that cannot be made absolute is given
/// back as it is.
std::string AbsolutePath(const std::string& path);
