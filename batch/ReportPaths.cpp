/*
 * Packs paths by front coding: push_back writes two lengths and the tail that differs from the
 * path before, and Decode reverses this when handed that path's text. Decoding therefore runs
 * forward only, from a restart for operator[] and erase_from, or from byte 0 for the iterator.
 * Methods that modify the list call Own first, so that other copies keep their contents. The last
 * path also stays in plain text, and erase_from rebuilds it because the next push_back compares
 * against it.
 */
#include "batch/ReportPaths.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace
{
void PutLength(std::string& bytes, std::size_t value)
{
    if (value < 0x80) // as a rule
    {
        bytes.push_back(static_cast<char>(value));
        return;
    }
    // A set high bit says that another group follows: 300 is written as 0xAC, 0x02.
    while (value >= 0x80)
    {
        bytes.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<char>(value));
}

// Leaves `at` just behind the length, so that calls can follow one another. `at` must be where
// PutLength began a length, since only a clear high bit ends the loop.
std::size_t GetLength(const std::string& bytes, std::size_t& at)
{
    if (static_cast<unsigned char>(bytes[at]) < 0x80) // as a rule
        return static_cast<unsigned char>(bytes[at++]);
    std::size_t value = 0;
    for (int shift = 0;; shift += 7)
    {
        const auto group = static_cast<unsigned char>(bytes[at++]);
        value |= static_cast<std::size_t>(group & 0x7F) << shift;
        if ((group & 0x80) == 0)
            return value;
    }
}
/// How many bytes the two paths share from their start, compared eight at a time.
std::size_t SharedStart(std::string_view a, std::string_view b)
{
    const std::size_t most = std::min(a.size(), b.size());
    std::size_t shared = 0;
    if constexpr (std::endian::native == std::endian::little)
    {
        for (; shared + 8 <= most; shared += 8)
        {
            std::uint64_t first = 0;
            std::uint64_t second = 0;
            std::memcpy(&first, a.data() + shared, 8);
            std::memcpy(&second, b.data() + shared, 8);
            // On little-endian the lowest set bit of the XOR lies in the first differing byte: bit
            // 19 gives 19 / 8 = 2 more shared bytes.
            if (first != second)
                return shared + static_cast<std::size_t>(std::countr_zero(first ^ second)) / 8;
        }
    }
    // Finishes the last seven bytes or fewer, or does the whole comparison on other byte orders.
    while (shared < most && a[shared] == b[shared])
        ++shared;
    return shared;
}
} // namespace

CReportPaths::const_iterator::const_iterator(const CReportPaths* pPaths, std::size_t at) : m_pPaths(pPaths), m_nAt(at)
{
    // Byte 0 is the right start for index 0 only; the end iterator decodes nothing.
    if (m_nAt < m_pPaths->size())
        m_nNextByte = m_pPaths->Decode(0, m_strPath);
}

CReportPaths::const_iterator& CReportPaths::const_iterator::operator++()
{
    // m_strPath still holds the previous path here, which Decode needs for the shared start.
    if (++m_nAt < m_pPaths->size())
        m_nNextByte = m_pPaths->Decode(m_nNextByte, m_strPath);
    return *this;
}

CReportPaths::CReportPaths(const std::vector<std::string>& paths)
{
    reserve(paths.size());
    for (const std::string& path : paths)
        push_back(path);
}

CReportPaths::CReportPaths(std::initializer_list<std::string_view> paths)
{
    for (const std::string_view path : paths)
        push_back(path);
}

std::size_t CReportPaths::Decode(std::size_t at, std::string& path) const
{
    const std::string& bytes = m_pList->bytes;
    const std::size_t shared = GetLength(bytes, at);
    const std::size_t rest = GetLength(bytes, at);
    // Keeps the shared start already in `path`. A path kept whole has shared 0, so whatever `path`
    // held before does not matter.
    path.resize(shared + rest);
    std::memcpy(path.data() + shared, bytes.data() + at, rest);
    return at + rest;
}

std::string CReportPaths::operator[](std::size_t index) const
{
    std::string path;
    // Index 37 starts at restart 2 and decodes paths 32 to 37.
    std::size_t at = m_pList->restarts[index / kRestartEvery];
    for (std::size_t i = index - index % kRestartEvery; i <= index; ++i)
        at = Decode(at, path);
    return path;
}

std::string CReportPaths::at(std::size_t index) const
{
    if (index >= size())
        throw std::out_of_range("no report path at this index");
    return (*this)[index];
}

CReportPaths::List& CReportPaths::Own()
{
    // A null pointer stands for an empty list, so the List is made at the first change.
    if (!m_pList)
        m_pList = std::make_shared<List>();
    else if (m_pList.use_count() > 1)
        m_pList = std::make_shared<List>(*m_pList);
    return *m_pList;
}

void CReportPaths::push_back(std::string_view path)
{
    List& list = Own();
    std::size_t shared = 0;
    if (list.count % kRestartEvery == 0)
    {
        // The starts are 32 bits: a list of more bytes than that would not fit in memory
        // beside what a run keeps of each of its reports.
        if (list.bytes.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("the list of reports is too long");
        list.restarts.push_back(static_cast<std::uint32_t>(list.bytes.size()));
    }
    else
        shared = SharedStart(path, list.last);
    PutLength(list.bytes, shared);
    PutLength(list.bytes, path.size() - shared);
    list.bytes.append(path.substr(shared));
    list.last.assign(path);
    ++list.count;
}

void CReportPaths::reserve(std::size_t count)
{
    List& list = Own();
    // Rounded up, so 17 paths need 2 restarts. The bytes are not reserved, as their number depends
    // on the paths.
    list.restarts.reserve((list.count + count + kRestartEvery - 1) / kRestartEvery);
}

void CReportPaths::shrink_to_fit()
{
    if (!m_pList)
        return;
    List& list = Own();
    list.bytes.shrink_to_fit();
    list.restarts.shrink_to_fit();
}

void CReportPaths::erase_from(std::size_t index)
{
    if (index >= size())
        return;
    // Handled apart, because index - 1 below would wrap around.
    if (index == 0)
    {
        clear();
        return;
    }
    List& list = Own();
    // Walks to the path before `index`, which becomes the last.
    std::size_t at = list.restarts[(index - 1) / kRestartEvery];
    std::string last;
    for (std::size_t i = (index - 1) - (index - 1) % kRestartEvery; i < index; ++i)
        at = Decode(at, last);
    // `at` is now the byte after path index - 1, which is where the kept bytes end.
    list.bytes.resize(at);
    // Keeping 16 paths leaves 1 restart, keeping 17 leaves 2.
    list.restarts.resize((index + kRestartEvery - 1) / kRestartEvery);
    list.count = index;
    list.last = std::move(last);
}

bool operator==(const CReportPaths& a, const CReportPaths& b)
{
    // A list of paths is kept in one way only.
    return a.size() == b.size() && (a.empty() || a.m_pList->bytes == b.m_pList->bytes);
}

bool operator==(const CReportPaths& a, const std::vector<std::string>& b)
{
    // The sizes must match first, since std::equal reads as many elements of `b` as `a` has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
