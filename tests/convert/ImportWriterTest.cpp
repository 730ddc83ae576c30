// The import writer composes the same bytes whether it writes them to a sink or composes them in
// the sink's own room, however small that room is and however long a line.
#include "convert/ImportWriter.h"

#include "convert/StringSink.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>
#include <vector>

namespace
{
/// A sink whose room is just what is asked for and `spare` bytes more, so that lines fill it
/// and ask again; it notes how many rooms it gave.
class CRoomSink final : public CByteSink
{
public:
    explicit CRoomSink(std::size_t spare) : m_nSpare(spare) {}

    std::error_code Write(const char* data, std::size_t size) override
    {
        m_strBytes.append(data, size);
        return {};
    }
    char* Room(std::size_t bytes, std::size_t& size) override
    {
        ++m_nRooms;
        m_room.assign(bytes + m_nSpare, '\xEE');
        size = m_room.size();
        return m_room.data();
    }
    std::error_code Commit(std::size_t size) override
    {
        EXPECT_LE(size, m_room.size());
        m_strBytes.append(m_room.data(), size);
        m_room.clear();
        return {};
    }

    std::size_t m_nSpare;
    std::size_t m_nRooms = 0;
    std::string m_room;
    std::string m_strBytes;
};

void WriteLines(CImportWriter& writer, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
    {
        writer.Append(line);
        writer.AppendInt(-42);
        writer.Append(CImportWriter::kFieldSeparator);
        char* const p = writer.Reserve(line.size() + 2);
        line.copy(p, line.size());
        writer.CommitLine(p + line.size());
        writer.EndLine();
    }
    writer.Flush();
}
} // namespace

TEST(ImportWriter, TheSinksRoomGivesTheSameBytes)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < 400; ++i)
        lines.push_back(std::string(i % 37, static_cast<char>('a' + i % 26)));
    lines.push_back(std::string(3 * CImportWriter::kFlushBytes, 'L')); // longer than any room
    lines.push_back("after");
    std::string written;
    CStringSink stringSink(written);
    CImportWriter direct(stringSink);
    WriteLines(direct, lines);
    for (const std::size_t spare : {std::size_t{0}, std::size_t{1}, std::size_t{100}, CImportWriter::kFlushBytes})
    {
        SCOPED_TRACE(spare);
        CRoomSink roomSink(spare);
        {
            CImportWriter writer(roomSink);
            WriteLines(writer, lines);
        }
        EXPECT_TRUE(roomSink.m_strBytes == written);
        EXPECT_GT(roomSink.m_nRooms, 0U);
    }
}
