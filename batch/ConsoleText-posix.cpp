/*
 * Supplies the POSIX side of CConsoleText, whose SStreams holds nothing here.
 */
#include "batch/ConsoleText.h"

struct CConsoleText::SStreams
{};

CConsoleText::CConsoleText() = default;
CConsoleText::~CConsoleText() = default;
