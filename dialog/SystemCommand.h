#pragma once

/// System command of the About box (16); the four low bits of a system command are the
/// platform's, so 16 to 31 all mean it.
inline constexpr unsigned kSysCommandAbout = 0x0010;
/// The bits of a system command that name it; the rest are the platform's.
inline constexpr unsigned kSysCommandMask = 0xFFF0;

/// True for every system command that opens the About box.
constexpr bool IsAboutCommand(unsigned id)
{
    return (id & kSysCommandMask) == kSysCommandAbout;
}
