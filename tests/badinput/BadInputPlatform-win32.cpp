// Windows has none of the POSIX bad inputs: the functions that would make one fail, and the
// tests that need them are skipped before they call them.
#include "tests/badinput/BadInputPlatform.h"

bool HasPosixBadInputs()
{
    return false;
}

std::string PosixOnlyReason(const std::string& what)
{
    return what + " exists only on POSIX systems; skipped on Windows";
}

bool IsRoot()
{
    return false;
}

bool MakeFifo(const std::string&)
{
    return false;
}

bool TouchFifoForWriting(const std::string&)
{
    return false;
}

void SetMode(const std::string&, unsigned) {}

bool MakeSymlink(const std::string&, const std::string&)
{
    return false;
}

CFileSizeLimit::CFileSizeLimit(long) {}

CFileSizeLimit::~CFileSizeLimit() = default;
