#pragma once

#include <string>

/// The system's own words for one of its error codes, without a trailing full stop or line
/// end: on Windows the text FormatMessageA gives for a GetLastError code, elsewhere the text
/// of the errno value. A problem carries such a code (negated, see BatchProblem) where no errno
/// value says what went wrong.
std::string SystemErrorText(unsigned long code);
