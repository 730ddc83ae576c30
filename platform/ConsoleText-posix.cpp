/*
 * Keeps m_streams null, completes SStreams for unique_ptr's deleter, and detects terminals with
 * isatty.
 */
#include "platform/ConsoleText.h"

#include <unistd.h>

struct CConsoleText::SStreams
{};

CConsoleText::CConsoleText() = default;
CConsoleText::~CConsoleText() = default;

bool StandardOutputIsTerminal()
{
    return isatty(STDOUT_FILENO) != 0;
}
