#pragma once

#include <string>
#include <vector>

/// The reports named on the dialog program's command line (what a file manager passes for
/// "Open with"), as absolute paths byte for byte. argv is what remains once Qt has taken its
/// own options out; a name that cannot be made absolute is kept as given.
std::vector<std::string> StartReports(int argc, const char* const* argv);
