// The child is started with CreateProcessA. Its command line is quoted the way the C runtime
// splits it again into argv (a quote is escaped with a backslash, and backslashes before a
// quote are doubled), so every argument arrives byte for byte, blanks and trailing
// backslashes included. Standard output and error are inheritable handles on two files, and
// standard input is NUL.
#include "tests/support/CliRunner.h"

#include "tests/support/FileBytes.h"

#include <windows.h>

namespace
{
// Backslashes are counted rather than written at once, because their number in the output depends
// on the character after them: before a quote they are escapes to the child's runtime, elsewhere
// they stand for themselves.
void AppendQuoted(std::string& commandLine, const std::string& arg)
{
    // An empty argument needs its pair of quotes or it would vanish between two blanks. Without
    // blanks or quotes the text can go as it is, even with backslashes at its end, since no quote
    // follows them.
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos)
    {
        commandLine += arg;
        return;
    }
    commandLine += '"';
    std::size_t backslashes = 0;
    for (const char c : arg)
    {
        if (c == '\\')
        {
            ++backslashes;
            continue;
        }
        // For n pending backslashes this writes 2n + 1: the pairs give back the n, and the odd one
        // makes the quote literal. With one backslash before a quote, three are written.
        if (c == '"')
            commandLine.append(backslashes * 2 + 1, '\\');
        else
            commandLine.append(backslashes, '\\');
        backslashes = 0;
        commandLine += c;
    }
    commandLine.append(backslashes * 2, '\\'); // before the closing quote
    commandLine += '"';
}

std::string SystemMessage(const char* what, DWORD error)
{
    char text[512] = {};
    // IGNORE_INSERTS leaves placeholders like %1 in the system's text alone, as no values are
    // passed for them. When no text is found, the message still carries the number.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, sizeof text, nullptr);
    std::string message = std::string(what) + ": error " + std::to_string(error);
    if (length > 0)
        message += std::string(" ") + std::string(text, length);
    return message;
}

HANDLE OpenInheritable(const std::string& path, DWORD access, DWORD disposition)
{
    // The TRUE marks the handle as inheritable; the child gets it only because CreateProcessA is
    // also told to inherit handles.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}
} // namespace

CliRunResult RunCli(const std::string& program, const std::vector<std::string>& args, const std::string& scratchFolder,
                    const CliRunOptions& options)
{
    CliRunResult result;
    if (options.bAsNobody || options.fileSizeLimit >= 0)
    {
        result.startProblem = "a run as another user or with a file-size limit is POSIX only";
        return result;
    }
    const std::string outPath = scratchFolder + "\\cli.out";
    const std::string errPath = scratchFolder + "\\cli.err";
    std::string commandLine;
    AppendQuoted(commandLine, program);
    for (const std::string& arg : args)
    {
        commandLine += ' ';
        AppendQuoted(commandLine, arg);
    }

    const HANDLE in = OpenInheritable("NUL", GENERIC_READ, OPEN_EXISTING);
    const HANDLE out = OpenInheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = OpenInheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    BOOL started = FALSE;
    if (in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE)
    {
        // The program is named twice: as the application to start, so that it isn't searched for
        // by splitting the command line, and as the first word there, which becomes the child's
        // argv[0].
        started =
            CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                           options.workingFolder.empty() ? nullptr : options.workingFolder.c_str(), &startup, &process);
        if (!started)
            result.startProblem = SystemMessage("CreateProcessA failed", GetLastError());
    }
    else
        result.startProblem = SystemMessage("cannot open the child's standard streams", GetLastError());
    // The child holds its own inherited handles, so the parent's can go whether or not the start
    // succeeded.
    for (const HANDLE handle : {in, out, err})
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    if (!started)
        return result;

    result.bStarted = true;
    CloseHandle(process.hThread);
    const DWORD timeout = static_cast<DWORD>(options.timeoutSeconds) * 1000U;
    if (WaitForSingleObject(process.hProcess, timeout) == WAIT_TIMEOUT)
    {
        // TerminateProcess only begins the end of the process, so the second wait makes sure the
        // child is gone before its output files are read.
        result.bHung = true;
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    DWORD exitCode = 0;
    if (GetExitCodeProcess(process.hProcess, &exitCode))
        result.exitCode = static_cast<int>(exitCode);
    CloseHandle(process.hProcess);
    result.out = ReadBytesIfAny(outPath).value_or("");
    result.err = ReadBytesIfAny(errPath).value_or("");
    return result;
}
