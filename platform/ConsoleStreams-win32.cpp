// A console shows UTF-16 text as it is, while bytes written to it are read in its own code
// page (an OEM one, in which a UTF-8 name is garbled). So std::cout and std::cerr get a buffer
// that, for a console, writes each whole UTF-8 sequence with WriteConsoleW; a byte sequence cut
// by the buffer's end waits for the rest. A stream that is a device but no console (NUL, a
// serial port) gets a buffer that writes each piece it is given at once, as the C runtime's
// text mode writes it (every LF as CR LF), but in one write: the runtime writes to a device
// byte by byte under wine, a round trip to its server each, which made the few hundred bytes
// of a run's warnings cost it 40 ms. A list is opened by its UTF-16 name, so that a list whose
// name the ANSI code page cannot hold is found too.
#include "platform/ConsoleStreams.h"

#include "platform/Utf16Text.h"

#include <windows.h>

#include <cwchar>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>

namespace
{
/// The length of the start of `text` that ends on a whole UTF-8 sequence.
std::size_t WholeSequences(const std::string& text)
{
    std::size_t end = text.size();
    std::size_t back = 0;
    while (back < 3 && back < end && (static_cast<unsigned char>(text[end - 1 - back]) & 0xC0) == 0x80)
        ++back;
    if (back < end)
    {
        const auto lead = static_cast<unsigned char>(text[end - 1 - back]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length > back + 1)
            end -= back + 1; // the last sequence is not whole yet
    }
    return end;
}

class CConsoleBuffer final : public std::streambuf
{
public:
    explicit CConsoleBuffer(HANDLE console) : m_hConsole(console) {}

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
        m_pending += traits_type::to_char_type(c);
        if (m_pending.size() >= 4096 && sync() != 0)
            return traits_type::eof();
        return c;
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        m_pending.append(text, static_cast<std::size_t>(count));
        if (m_pending.size() >= 4096 && sync() != 0)
            return 0;
        return count;
    }

    int sync() override
    {
        const std::size_t whole = WholeSequences(m_pending);
        const std::wstring wide = Utf16Of(std::string_view(m_pending).substr(0, whole));
        m_pending.erase(0, whole);
        const wchar_t* next = wide.data();
        std::size_t left = wide.size();
        while (left > 0)
        {
            DWORD written = 0;
            const DWORD chunk = left > 8192 ? 8192 : static_cast<DWORD>(left);
            if (!WriteConsoleW(m_hConsole, next, chunk, &written, nullptr) || written == 0)
                return -1;
            next += written;
            left -= written;
        }
        return 0;
    }

private:
    HANDLE m_hConsole;
    std::string m_pending;
};

class CDeviceBuffer final : public std::streambuf
{
public:
    explicit CDeviceBuffer(HANDLE device) : m_hDevice(device) {}

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return WriteAsText(&byte, 1) ? c : traits_type::eof();
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        return WriteAsText(text, static_cast<std::size_t>(count)) ? count : 0;
    }

private:
    bool WriteAsText(const char* text, std::size_t count)
    {
        m_text.clear();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (text[i] == '\n')
                m_text += '\r';
            m_text += text[i];
        }
        const char* next = m_text.data();
        std::size_t left = m_text.size();
        while (left > 0)
        {
            DWORD written = 0;
            const DWORD chunk = left > (1U << 20) ? (1U << 20) : static_cast<DWORD>(left);
            if (!WriteFile(m_hDevice, next, chunk, &written, nullptr) || written == 0)
                return false;
            next += written;
            left -= written;
        }
        return true;
    }

    HANDLE m_hDevice;
    std::string m_text; ///< the piece being written, as text mode has it
};

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

bool IsDevice(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR;
}

/// One standard stream with its console or device buffer, put back as it was when it goes.
class CConsoleStream
{
public:
    CConsoleStream(std::ostream& stream, DWORD which)
        : m_stream(stream), m_buffer(GetStdHandle(which)), m_device(GetStdHandle(which))
    {
        const HANDLE handle = GetStdHandle(which);
        if (IsConsole(handle) || IsDevice(handle))
        {
            m_stream.flush();
            m_previous = m_stream.rdbuf(IsConsole(handle) ? static_cast<std::streambuf*>(&m_buffer) : &m_device);
        }
    }
    ~CConsoleStream()
    {
        if (m_previous != nullptr)
        {
            m_stream.flush();
            m_stream.rdbuf(m_previous);
        }
    }
    CConsoleStream(const CConsoleStream&) = delete;
    CConsoleStream& operator=(const CConsoleStream&) = delete;

private:
    std::ostream& m_stream;
    CConsoleBuffer m_buffer;
    CDeviceBuffer m_device;
    std::streambuf* m_previous = nullptr;
};
} // namespace

struct CConsoleText::SStreams
{
    CConsoleStream out{std::cout, STD_OUTPUT_HANDLE};
    CConsoleStream err{std::cerr, STD_ERROR_HANDLE};
};

CConsoleText::CConsoleText() : m_streams(std::make_unique<SStreams>()) {}

CConsoleText::~CConsoleText() = default;

std::unique_ptr<std::streambuf> DeviceTextBuffer(void* device)
{
    return std::make_unique<CDeviceBuffer>(static_cast<HANDLE>(device));
}

bool StandardOutputIsTerminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

bool ErrorStreamIsTerminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

std::FILE* OpenListStream(const std::string& path)
{
    return _wfopen(Utf16Of(path).c_str(), L"rb");
}
