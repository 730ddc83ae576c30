/*
 * Merges reading choices layer by layer and words the outcome. ResolveReading starts from the base
 * and has Take write each layer's named choices over it, value and source together, so a source
 * tells which layer named the choice last. IsWorthTelling and ReadingInForceText only read that
 * result.
 */
#include "batch/ReadingInForce.h"

namespace
{
template <class Value>
void Take(Value& value, ChoiceSource& source, const std::optional<Value>& given, ChoiceSource givenSource)
{
    // An override equal to the value already there still changes the source.
    if (!given)
        return;
    value = *given;
    source = givenSource;
}

const char* SourceWords(ChoiceSource source)
{
    switch (source)
    {
    case ChoiceSource::Default:
        return "default";
    case ChoiceSource::Settings:
        return "settings";
    case ChoiceSource::StationFile:
        return "station file";
    case ChoiceSource::CommandLine:
        return "command line";
    }
    // Reached only by a value that is none of the enumerators.
    return "default";
}
} // namespace

bool ReadingInForce::IsWorthTelling() const
{
    if (!(choices == ReadingChoices{}))
        return true;
    // All values are defaults here, so only a layer that named one explicitly counts; Settings
    // does not.
    for (const ChoiceSource source : {fill, decimalComma, decodeNames})
    {
        if (source == ChoiceSource::StationFile || source == ChoiceSource::CommandLine)
            return true;
    }
    return false;
}

ReadingInForce ResolveReading(const ReadingChoices& base, ChoiceSource baseSource, const ReadingOverrides& station,
                              const ReadingOverrides& commandLine)
{
    ReadingInForce reading;
    reading.choices = base;
    reading.fill = reading.decimalComma = reading.decodeNames = baseSource;
    // The later layer wins: decimalComma true in the station file and false on the command line
    // gives false, from CommandLine.
    for (const auto& [layer, source] :
         {std::pair{&station, ChoiceSource::StationFile}, std::pair{&commandLine, ChoiceSource::CommandLine}})
    {
        Take(reading.choices.fill, reading.fill, layer->fill, source);
        Take(reading.choices.bDecimalComma, reading.decimalComma, layer->decimalComma, source);
        Take(reading.choices.bDecodeNames, reading.decodeNames, layer->decodeNames, source);
    }
    // stationFile is still empty, since the layers carry no path.
    return reading;
}

std::string ReadingInForceText(const ReadingInForce& reading)
{
    const ReadingChoices& choices = reading.choices;
    std::string text = choices.fill == FillChoice::ByName ? "fill by-name" : "fill by-position";
    text += std::string(" (") + SourceWords(reading.fill) + "), ";
    text += choices.bDecimalComma ? "decimal comma" : "decimal comma off";
    text += std::string(" (") + SourceWords(reading.decimalComma) + "), ";
    text += choices.bDecodeNames ? "names decoded" : "names as printed";
    text += std::string(" (") + SourceWords(reading.decodeNames) + ")";
    return text;
}
