#include "NumberFormat.h"

#include <charconv>
#include <cstddef>

namespace
{

// Pads `text` on the left with blanks to `width` characters and appends it.
void AppendRightAligned(std::string& out, const char* text, std::size_t length, std::size_t width)
{
    if (length < width)
    {
        out.append(width - length, ' ');
    }
    out.append(text, length);
}

// Room for the widest "%.6f" text: sign, 309 integer digits of DBL_MAX, point, six decimals.
constexpr std::size_t kFixedBufferSize = 328;

} // namespace

void AppendFixed12_6(std::string& out, double value)
{
    // to_chars in fixed form with a precision is exact (it rounds the binary value itself,
    // ties to even), as glibc's printf does; inf and nan come out as "inf", "-inf", "nan", "-nan".
    char buffer[kFixedBufferSize];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    AppendRightAligned(out, buffer, static_cast<std::size_t>(result.ptr - buffer), 12);
}

void AppendInt(std::string& out, std::int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendInt2(std::string& out, std::int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    AppendRightAligned(out, buffer, static_cast<std::size_t>(result.ptr - buffer), 2);
}
