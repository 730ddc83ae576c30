// rtf-limit: the least a conversion can cost on this machine: reads the report and writes as
// many bytes as the converter's import file holds, both in reads and writes of 1 MiB, and does
// nothing else with them. The converter's time over this program's is how far it is from the
// machine's limit.
//
//   rtf-limit REPORT IMPORT BYTES
//
// Writes BYTES bytes (taken from the report's, repeated where the report is shorter) to IMPORT,
// replacing it.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
constexpr std::size_t kBufferBytes = 1 << 20;

int Fail(const char* what, const char* path)
{
    std::fprintf(stderr, "rtf-limit: cannot %s '%s': %s\n", what, path, std::strerror(errno));
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: rtf-limit REPORT IMPORT BYTES\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long long bytes = std::strtoull(argv[3], &end, 10);
    if (end == argv[3] || *end != '\0')
    {
        std::fprintf(stderr, "rtf-limit: not a byte count: '%s'\n", argv[3]);
        return 2;
    }
    std::FILE* report = std::fopen(argv[1], "rb");
    if (report == nullptr)
        return Fail("open", argv[1]);
    std::FILE* import = std::fopen(argv[2], "wb");
    if (import == nullptr)
        return Fail("create", argv[2]);
    // The streams' own buffers would add a copy: every read and write is of the whole buffer.
    std::setvbuf(report, nullptr, _IONBF, 0);
    std::setvbuf(import, nullptr, _IONBF, 0);
    const auto buffer = std::make_unique<char[]>(kBufferBytes);
    std::size_t held = 0;
    unsigned long long written = 0;
    bool bReportEnded = false;
    while (!bReportEnded || written < bytes)
    {
        if (!bReportEnded)
        {
            held = std::fread(buffer.get(), 1, kBufferBytes, report);
            if (held < kBufferBytes)
            {
                if (std::ferror(report))
                    return Fail("read", argv[1]);
                bReportEnded = true;
            }
        }
        if (written < bytes)
        {
            // Once the report has ended, its last buffer's bytes are written again.
            std::size_t take = held != 0 ? held : kBufferBytes;
            if (bytes - written < take)
                take = static_cast<std::size_t>(bytes - written);
            if (std::fwrite(buffer.get(), 1, take, import) != take)
                return Fail("write", argv[2]);
            written += take;
        }
    }
    std::fclose(report);
    if (std::fclose(import) != 0)
        return Fail("close", argv[2]);
    return 0;
}
