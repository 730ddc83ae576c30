#include "batch/ReportPaths.h"

#include <limits>
#include <stdexcept>

CReportPaths::CReportPaths(const std::vector<std::string>& paths)
{
    std::size_t bytes = 0;
    for (const std::string& path : paths)
        bytes += path.size();
    reserve(paths.size(), bytes);
    for (const std::string& path : paths)
        push_back(path);
}

CReportPaths::CReportPaths(std::initializer_list<std::string_view> paths)
{
    for (const std::string_view path : paths)
        push_back(path);
}

std::string_view CReportPaths::at(std::size_t index) const
{
    if (index >= size())
        throw std::out_of_range("no report path at this index");
    return (*this)[index];
}

CReportPaths::List& CReportPaths::Own()
{
    if (!m_pList)
        m_pList = std::make_shared<List>();
    else if (m_pList.use_count() > 1)
        m_pList = std::make_shared<List>(*m_pList);
    return *m_pList;
}

void CReportPaths::push_back(std::string_view path)
{
    List& list = Own();
    // The ends are 32 bits: a list of more bytes than that would not fit in memory beside
    // what a run keeps of each of its reports.
    if (path.size() > std::numeric_limits<std::uint32_t>::max() - list.bytes.size())
        throw std::length_error("the list of reports is too long");
    list.bytes.append(path);
    list.ends.push_back(static_cast<std::uint32_t>(list.bytes.size()));
}

void CReportPaths::reserve(std::size_t count, std::size_t bytes)
{
    List& list = Own();
    list.ends.reserve(list.ends.size() + count);
    list.bytes.reserve(list.bytes.size() + bytes);
}

void CReportPaths::shrink_to_fit()
{
    if (!m_pList)
        return;
    List& list = Own();
    list.ends.shrink_to_fit();
    list.bytes.shrink_to_fit();
}

void CReportPaths::clear()
{
    m_pList.reset();
}

void CReportPaths::erase_from(std::size_t index)
{
    if (index >= size())
        return;
    List& list = Own();
    list.bytes.resize(index == 0 ? 0 : list.ends[index - 1]);
    list.ends.resize(index);
}

std::vector<std::string> CReportPaths::Strings() const
{
    return std::vector<std::string>(begin(), end());
}

bool operator==(const CReportPaths& a, const CReportPaths& b)
{
    if (a.size() != b.size())
        return false;
    return a.empty() || (a.m_pList->bytes == b.m_pList->bytes && a.m_pList->ends == b.m_pList->ends);
}

bool operator==(const CReportPaths& a, const std::vector<std::string>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < b.size(); ++i)
    {
        if (a[i] != b[i])
            return false;
    }
    return true;
}
