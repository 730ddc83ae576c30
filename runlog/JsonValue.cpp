// A strict reader of JSON text (RFC 8259) for the lines the run log writes. It gives up on the
// first fault rather than guess, and limits its nesting, so that a damaged or foreign line costs
// nothing but being skipped.
#include "runlog/JsonValue.h"

#include "codec/Utf8.h"

#include <charconv>
#include <cstddef>

namespace
{
// The outermost value has depth 0, so a value inside sixteen arrays or objects is still read and
// one inside seventeen is refused. This bounds the recursion of Value, Object and Array.
constexpr int kDeepestNesting = 16;

// A recursive descent over one text. Each part starts at `m_pos` and, on success, leaves it just
// behind what it read. After a failure the position is not put back, so a parser serves for one
// reading.
class CParser
{
public:
    explicit CParser(std::string_view text) : m_text(text) {}

    /// Reads the whole text into `value`, or only checks it where `value` is null.
    bool Whole(JsonValue* value)
    {
        if (!Value(value, 0))
            return false;
        // Blanks may follow the value, but anything else makes the whole text invalid, as in `{}
        // x`.
        SkipBlanks();
        return m_pos == m_text.size();
    }

    /// Reads the string that the text is, its quotes included, into `out`.
    bool WholeString(std::string& out) { return !AtEnd() && Peek() == '"' && String(&out) && AtEnd(); }

private:
    bool AtEnd() const { return m_pos >= m_text.size(); }
    // Does not check the end; AtEnd must be asked first.
    char Peek() const { return m_text[m_pos]; }

    void SkipBlanks()
    {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++m_pos;
    }

    bool Literal(std::string_view word)
    {
        // `substr` cuts at the end of the text, so a shortened word such as `tru` compares unequal
        // instead of being read past the end. What follows the word is left to the caller, which
        // fails on `truex` when it meets the x.
        if (m_text.substr(m_pos, word.size()) != word)
            return false;
        m_pos += word.size();
        return true;
    }

    // Each part reads into its value where one is given, and only checks the text where the
    // value is null, so that a check builds nothing.
    bool Value(JsonValue* value, int depth)
    {
        SkipBlanks();
        if (AtEnd() || depth > kDeepestNesting)
            return false;
        // The type is set before the content is read, so a failed reading can leave a half-filled
        // value behind.
        const auto type = [&](JsonValue::Type kind) {
            if (value != nullptr)
                value->type = kind;
        };
        switch (Peek())
        {
        case '{':
            type(JsonValue::Type::Object);
            return Object(value, depth);
        case '[':
            type(JsonValue::Type::Array);
            return Array(value, depth);
        case '"':
            type(JsonValue::Type::String);
            return String(value != nullptr ? &value->text : nullptr);
        case 't':
            type(JsonValue::Type::Bool);
            if (value != nullptr)
                value->boolean = true;
            return Literal("true");
        case 'f':
            type(JsonValue::Type::Bool);
            // Leaves `boolean` as a new JsonValue has it; likewise `null` below sets no type. Both
            // rely on the defaults of JsonValue.
            return Literal("false");
        case 'n':
            return Literal("null");
        // Every other character goes to Number, which refuses all but a minus sign or a digit.
        default:
            type(JsonValue::Type::Number);
            return Number(value != nullptr ? &value->text : nullptr);
        }
    }

    bool Object(JsonValue* value, int depth)
    {
        ++m_pos; // '{'
        SkipBlanks();
        // The empty object is settled here because the loop demands a member on each pass; that is
        // also why the trailing comma in `{"a":1,}` fails.
        if (!AtEnd() && Peek() == '}')
            return ++m_pos, true;
        for (;;)
        {
            SkipBlanks();
            // The pointer stays good during the nested reading, which adds only to the member's
            // own value. A repeated name is kept as a further member.
            JsonMember* member = value != nullptr ? &value->members.emplace_back() : nullptr;
            // String skips its first character unseen, so the quote must be checked here.
            if (AtEnd() || Peek() != '"' || !String(member != nullptr ? &member->name : nullptr))
                return false;
            SkipBlanks();
            if (AtEnd() || Peek() != ':')
                return false;
            ++m_pos;
            if (!Value(member != nullptr ? &member->value : nullptr, depth + 1))
                return false;
            SkipBlanks();
            if (AtEnd())
                return false;
            if (Peek() == '}')
                return ++m_pos, true;
            if (Peek() != ',')
                return false;
            ++m_pos;
        }
    }

    bool Array(JsonValue* value, int depth)
    {
        ++m_pos; // '['
        SkipBlanks();
        if (!AtEnd() && Peek() == ']')
            return ++m_pos, true;
        for (;;)
        {
            // Value skips the blanks itself. After a trailing comma, as in `[1,]`, it meets the
            // bracket, takes it for a number and fails.
            if (!Value(value != nullptr ? &value->items.emplace_back() : nullptr, depth + 1))
                return false;
            SkipBlanks();
            if (AtEnd())
                return false;
            if (Peek() == ']')
                return ++m_pos, true;
            if (Peek() != ',')
                return false;
            ++m_pos;
        }
    }

    bool Number(std::string* text)
    {
        const std::size_t start = m_pos;
        const auto digits = [&] {
            const std::size_t from = m_pos;
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9')
                ++m_pos;
            return m_pos > from;
        };
        if (!AtEnd() && Peek() == '-')
            ++m_pos;
        // A leading zero stands alone: of `012` only the 0 is read, and the caller then fails on
        // the 1.
        if (!AtEnd() && Peek() == '0')
            ++m_pos;
        else if (!digits())
            return false;
        if (!AtEnd() && Peek() == '.')
        {
            ++m_pos;
            // A point or an exponent needs at least one digit after it, so `1.` and `1e+` are
            // refused.
            if (!digits())
                return false;
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E'))
        {
            ++m_pos;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-'))
                ++m_pos;
            if (!digits())
                return false;
        }
        // The number is kept as written and not converted, so no digits are lost here;
        // IntegerMember converts it when asked.
        if (text != nullptr)
            text->assign(m_text.substr(start, m_pos - start));
        return true;
    }

    bool HexQuad(unsigned& value)
    {
        // `m_pos` is never past the end, so the subtraction cannot wrap.
        if (m_text.size() - m_pos < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
        {
            const char c = m_text[m_pos++];
            // Each digit moves the earlier ones up by four bits: `00e9` becomes 0xE and then 0xE9.
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    bool Escape(std::string* out)
    {
        if (AtEnd())
            return false;
        // The backslash is already consumed; this is the character after it.
        const char c = m_text[m_pos++];
        char plain = 0;
        switch (c)
        {
        case '"':
        case '\\':
        case '/':
            plain = c;
            break;
        case 'b':
            plain = '\b';
            break;
        case 'f':
            plain = '\f';
            break;
        case 'n':
            plain = '\n';
            break;
        case 'r':
            plain = '\r';
            break;
        case 't':
            plain = '\t';
            break;
        case 'u':
            break;
        default:
            return false;
        }
        if (c != 'u')
        {
            if (out != nullptr)
                *out += plain;
            return true;
        }
        unsigned codePoint = 0;
        if (!HexQuad(codePoint))
            return false;
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF)
        {
            unsigned low = 0;
            if (!Literal("\\u") || !HexQuad(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
        }
        else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF)
            return false;
        if (out != nullptr)
            AppendUtf8(*out, codePoint);
        return true;
    }

    bool String(std::string* out)
    {
        ++m_pos; // '"'
        while (!AtEnd())
        {
            const char c = m_text[m_pos++];
            if (c == '"')
                return true;
            // Control characters must be escaped. Without the cast, bytes from 0x80 up would be
            // negative where char is signed and would be refused too; as it is, they are copied
            // unchanged.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c == '\\')
            {
                if (!Escape(out))
                    return false;
            }
            else if (out != nullptr)
                *out += c;
        }
        // The text ended before the closing quote.
        return false;
    }

    // Only a view: the text must outlive the parser.
    std::string_view m_text;
    std::size_t m_pos = 0;
};
} // namespace

const JsonValue* JsonValue::Member(std::string_view name) const
{
    if (type != Type::Object)
        return nullptr;
    // The first member of that name wins when a name is repeated. The pointer leads into this
    // value and is good only while its members stay unchanged.
    for (const auto& [key, value] : members)
        if (key == name)
            return &value;
    return nullptr;
}

std::string_view JsonValue::StringMember(std::string_view name) const
{
    // A missing member, one of another type and an empty string all give the same empty view; use
    // Member to tell them apart.
    const JsonValue* member = Member(name);
    if (member == nullptr || member->type != Type::String)
        return {};
    return member->text;
}

std::optional<std::int64_t> JsonValue::IntegerMember(std::string_view name) const
{
    const JsonValue* member = Member(name);
    if (member == nullptr || member->type != Type::Number)
        return std::nullopt;
    std::int64_t value = 0;
    const char* begin = member->text.data();
    const char* end = begin + member->text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be an integer that fits: `1.5` and `1e3` stop early at the point and the
    // e, and 9223372036854775808 is out of range, so each gives nothing.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<JsonValue> ParseJson(std::string_view text)
{
    JsonValue value;
    // A value that was only partly filled is dropped here and never reaches the caller.
    if (!CParser(text).Whole(&value))
        return std::nullopt;
    return value;
}

bool IsJson(std::string_view text)
{
    // Applies the same grammar and nesting limit as ParseJson, but builds no values.
    return CParser(text).Whole(nullptr);
}

bool ReadJsonString(std::string_view token, std::string& text)
{
    // The parser only appends, so old content must go first. When the result is false, `text` may
    // hold what was decoded before the fault. Blanks around the quotes also make it false.
    text.clear();
    return CParser(token).WholeString(text);
}
