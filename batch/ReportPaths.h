#pragma once

// A list of report paths held in one block of bytes, so that a run of a hundred thousand
// reports holds each path once, without a string object or an allocation for each. The paths
// of a list share their folders as a rule, so each is kept as the length of the start it
// shares with the one before it and the bytes after that; every kRestartEvery-th path is kept
// whole, so that any path is found from the one kept whole before it. Copies share the bytes:
// the run's result keeps the request's list this way, and a change to a list that another
// copy shares copies it first. The names of its members are those of the standard
// containers, so that it is used as the list of strings it replaces was.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// NOLINTBEGIN(readability-identifier-naming): the standard containers' names, see above
class CReportPaths
{
public:
    /// Walks the paths in order, each made once, as the iterator moves on to it.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;

        const_iterator() = default;
        const_iterator(const CReportPaths* pPaths, std::size_t at);
        /// The path, valid until the iterator moves on.
        const std::string& operator*() const { return m_strPath; }
        const std::string* operator->() const { return &m_strPath; }
        const_iterator& operator++();
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_nAt == b.m_nAt; }

    private:
        const CReportPaths* m_pPaths = nullptr;
        std::size_t m_nAt = 0;
        std::size_t m_nNextByte = 0; ///< where the next path's bytes start
        std::string m_strPath;
    };
    using iterator = const_iterator;
    using value_type = std::string;
    using size_type = std::size_t;

    CReportPaths() = default;
    CReportPaths(const std::vector<std::string>& paths); // NOLINT: a list of strings is one of paths
    CReportPaths(std::initializer_list<std::string_view> paths);

    std::size_t size() const { return m_pList ? m_pList->count : 0; }
    bool empty() const { return size() == 0; }
    /// The path at `index`, made from the one kept whole before it.
    std::string operator[](std::size_t index) const;
    /// The same; throws std::out_of_range beyond the last.
    std::string at(std::size_t index) const;
    std::string front() const { return (*this)[0]; }
    std::string back() const { return m_pList->last; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void push_back(std::string_view path);
    /// Makes room for `count` more paths.
    void reserve(std::size_t count);
    /// Gives back the spare room that a list read in pieces grew.
    void shrink_to_fit();
    void clear() { m_pList.reset(); }
    /// Drops the paths from `index` on.
    void erase_from(std::size_t index);

    /// The paths as strings of their own, for a caller that keeps them so.
    std::vector<std::string> Strings() const { return std::vector<std::string>(begin(), end()); }

    friend bool operator==(const CReportPaths& a, const CReportPaths& b);
    friend bool operator==(const CReportPaths& a, const std::vector<std::string>& b);

private:
    static constexpr std::size_t kRestartEvery = 16;

    struct List
    {
        /// Each path as the length it shares with the one before and the length of the rest
        /// (in groups of seven bits, the lowest first), then the rest's bytes.
        std::string bytes;
        std::vector<std::uint32_t> restarts; ///< where each path kept whole starts in `bytes`
        std::size_t count = 0;
        std::string last; ///< the last path, which the next one is kept against
    };
    /// Makes the path that starts at byte `at` from `path`, the one before it; gives the
    /// byte after it.
    std::size_t Decode(std::size_t at, std::string& path) const;
    /// The list, made the copy's own when another copy shares it.
    List& Own();

    std::shared_ptr<List> m_pList;
};
// NOLINTEND(readability-identifier-naming)
