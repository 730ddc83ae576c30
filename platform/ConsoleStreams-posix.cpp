/*
 * Leaves std::cout and std::cerr their own buffers; isatty answers the terminal queries.
 */
#include "platform/ConsoleStreams.h"

#include <unistd.h>

// Complete, though empty, because the destructor below needs it for m_streams.
struct CConsoleText::SStreams
{};

CConsoleText::CConsoleText() = default;
CConsoleText::~CConsoleText() = default;

bool StandardOutputIsTerminal()
{
    return isatty(STDOUT_FILENO) != 0;
}

bool ErrorStreamIsTerminal()
{
    return isatty(STDERR_FILENO) != 0;
}

std::FILE* OpenListStream(const std::string& path)
{
    return std::fopen(path.c_str(), "rb");
}
