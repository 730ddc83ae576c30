// The tolerance band of a row. The report prints its values as decimals with a few places; as
// binary doubles, 1.5 + 0.05 is not 1.55, and a value on its limit could come out either side.
// So the four texts are scaled to whole numbers of the same decimal place and compared as
// integers; only texts beyond that (an exponent, more than 18 digits) are compared as doubles.
#include "batch/ToleranceCheck.h"

#include "convert/NumberScan.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
/// A plain decimal text: sign, digits, and where the point stands.
struct Decimal
{
    bool negative = false;
    std::string digits;   ///< all digits, the leading zeros dropped
    std::size_t places{}; ///< how many of them stand after the point
};

/// The decimal of a text of the form [+-]digits[.digits]; nothing for another form.
std::optional<Decimal> PlainDecimal(std::string_view text)
{
    Decimal decimal;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        decimal.negative = text[i++] == '-';
    bool point = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '.' && !point)
        {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        anyDigit = true;
        decimal.places += point ? 1 : 0;
        // Leading zeros change nothing of the value, which is counted from the right.
        if (!decimal.digits.empty() || c != '0')
            decimal.digits += c;
    }
    if (!anyDigit)
        return std::nullopt;
    return decimal;
}

/// The decimal as a whole number of 10^-places units, when it fits in 18 digits.
std::optional<std::int64_t> Scaled(const Decimal& decimal, std::size_t places)
{
    const std::size_t length = decimal.digits.size() + (places - decimal.places);
    if (length > 18)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : decimal.digits)
        value = value * 10 + (c - '0');
    for (std::size_t i = decimal.places; i < places; ++i)
        value *= 10;
    return decimal.negative ? -value : value;
}

std::optional<double> DoubleOf(std::string_view text)
{
    double value = 0.0;
    const char* p = text.data();
    const char* const end = p + text.size();
    if (text.empty() || !ScanDouble(p, end, value) || p != end)
        return std::nullopt;
    return value;
}

template <typename Number>
Number Magnitude(Number value)
{
    return value < 0 ? -value : value;
}

template <typename Number>
bool Outside(Number nominal, Number plus, Number minus, Number measured)
{
    return measured < nominal - Magnitude(minus) || measured > nominal + Magnitude(plus);
}
} // namespace

std::optional<bool> IsOutOfTolerance(std::string_view nominal, std::string_view plusTolerance,
                                     std::string_view minusTolerance, std::string_view measured)
{
    const std::array<std::string_view, 4> texts{nominal, plusTolerance, minusTolerance, measured};
    std::array<std::optional<Decimal>, 4> decimals;
    std::size_t places = 0;
    bool allPlain = true;
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        decimals[i] = PlainDecimal(texts[i]);
        if (!decimals[i])
            allPlain = false;
        else if (decimals[i]->places > places)
            places = decimals[i]->places;
    }
    if (allPlain)
    {
        std::array<std::int64_t, 4> scaled{};
        bool fits = true;
        for (std::size_t i = 0; i < texts.size() && fits; ++i)
        {
            const std::optional<std::int64_t> value = Scaled(*decimals[i], places);
            fits = value.has_value();
            if (fits)
                scaled[i] = *value;
        }
        if (fits)
            return Outside(scaled[0], scaled[1], scaled[2], scaled[3]);
    }
    std::array<double, 4> values{};
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        const std::optional<double> value = DoubleOf(texts[i]);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    return Outside(values[0], values[1], values[2], values[3]);
}
