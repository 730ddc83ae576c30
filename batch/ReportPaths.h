#pragma once

// A list of report paths held in one block of bytes with the end of each path beside it, so
// that a run of a hundred thousand reports holds each path once, without a string object or
// an allocation for each. Copies share the bytes: the run's result keeps the request's list
// this way, and a change to a list that another copy shares copies it first. The names of
// its members are those of the standard containers, so that it is used as the list of
// strings it replaces was.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CReportPaths
{
public:
    /// Walks the paths in order, each given as a view into the list's bytes.
    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const CReportPaths* pPaths, std::size_t at) : m_pPaths(pPaths), m_nAt(at) {}
        std::string_view operator*() const { return (*m_pPaths)[m_nAt]; }
        std::string_view operator[](difference_type offset) const
        {
            return (*m_pPaths)[m_nAt + static_cast<std::size_t>(offset)];
        }
        const_iterator& operator++()
        {
            ++m_nAt;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_nAt;
            return before;
        }
        const_iterator& operator--()
        {
            --m_nAt;
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator before = *this;
            --m_nAt;
            return before;
        }
        const_iterator& operator+=(difference_type offset)
        {
            m_nAt += static_cast<std::size_t>(offset);
            return *this;
        }
        const_iterator& operator-=(difference_type offset)
        {
            m_nAt -= static_cast<std::size_t>(offset);
            return *this;
        }
        friend const_iterator operator+(const_iterator at, difference_type offset) { return at += offset; }
        friend const_iterator operator+(difference_type offset, const_iterator at) { return at += offset; }
        friend const_iterator operator-(const_iterator at, difference_type offset) { return at -= offset; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b)
        {
            return static_cast<difference_type>(a.m_nAt) - static_cast<difference_type>(b.m_nAt);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_nAt == b.m_nAt; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.m_nAt <=> b.m_nAt; }

    private:
        const CReportPaths* m_pPaths = nullptr;
        std::size_t m_nAt = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;

    CReportPaths() = default;
    CReportPaths(const std::vector<std::string>& paths); // NOLINT: a list of strings is one of paths
    CReportPaths(std::initializer_list<std::string_view> paths);

    std::size_t size() const { return m_pList ? m_pList->ends.size() : 0; }
    bool empty() const { return size() == 0; }
    std::string_view operator[](std::size_t index) const
    {
        const std::size_t begin = index == 0 ? 0 : m_pList->ends[index - 1];
        return std::string_view(m_pList->bytes).substr(begin, m_pList->ends[index] - begin);
    }
    /// The path at `index`; throws std::out_of_range beyond the last.
    std::string_view at(std::size_t index) const;
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void push_back(std::string_view path);
    /// Makes room for `count` more paths of `bytes` bytes in all, so that a list of known
    /// length is held without spare room.
    void reserve(std::size_t count, std::size_t bytes = 0);
    /// Gives back the spare room that a list read in pieces grew.
    void shrink_to_fit();
    void clear();
    /// Drops the paths from `index` on.
    void erase_from(std::size_t index);

    /// The paths as strings of their own, for a caller that keeps them so.
    std::vector<std::string> Strings() const;

    friend bool operator==(const CReportPaths& a, const CReportPaths& b);
    friend bool operator==(const CReportPaths& a, const std::vector<std::string>& b);

private:
    struct List
    {
        std::string bytes;               ///< every path, one after the other
        std::vector<std::uint32_t> ends; ///< where each path ends in `bytes`
    };
    /// The list, made the copy's own when another copy shares it.
    List& Own();

    std::shared_ptr<List> m_pList;
};
