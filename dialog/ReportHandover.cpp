// A hand-over is one line "RTF2Qastor11 reports <length>" and then <length> bytes: each path
// followed by a NUL. Paths are bytes (UTF-8 on Windows) and never hold a NUL, so the list needs
// no quoting; the length lets a stream reader know the end without the sender closing first,
// and makes a cut message plain. A start that is not sure whether another one runs keeps
// trying for a while: the first start claims the place at once, but listens only a moment
// later, and one that ends lets the place go a moment after it stops taking hand-overs.
#include "dialog/ReportHandover.h"

#include <charconv>
#include <utility>

namespace
{
constexpr std::string_view kHandoverHead = "RTF2Qastor11 reports ";
/// The length's digits: enough for kMaxHandoverBytes and more.
constexpr std::size_t kMaxLengthDigits = 12;
} // namespace

std::string EncodeHandover(const std::vector<std::string>& reports)
{
    std::string body;
    for (const std::string& report : reports)
    {
        body += report;
        body += '\0';
    }
    std::string bytes(kHandoverHead);
    bytes += std::to_string(body.size());
    bytes += '\n';
    return bytes + body;
}

HandoverRead ReadHandover(std::string_view bytes)
{
    using Status = HandoverRead::Status;
    HandoverRead read;
    const std::string_view head = bytes.substr(0, kHandoverHead.size());
    if (head != kHandoverHead.substr(0, head.size()))
        return {Status::Refused, {}};
    const std::size_t lineEnd = bytes.find('\n', head.size());
    if (lineEnd == std::string_view::npos)
    {
        if (bytes.size() > kHandoverHead.size() + kMaxLengthDigits)
            return {Status::Refused, {}};
        return read; // the head line is still coming
    }
    const std::string_view digits = bytes.substr(kHandoverHead.size(), lineEnd - kHandoverHead.size());
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || length > kMaxHandoverBytes)
        return {Status::Refused, {}};
    const std::string_view body = bytes.substr(lineEnd + 1);
    if (body.size() < length)
        return read;
    if (body.size() > length || (length > 0 && body.back() != '\0'))
        return {Status::Refused, {}};
    std::size_t position = 0;
    while (position < body.size())
    {
        const std::size_t nul = body.find('\0', position);
        if (nul == position)
            return {Status::Refused, {}}; // an empty path is no report of any command line
        read.reports.emplace_back(body.substr(position, nul - position));
        position = nul + 1;
    }
    read.status = Status::Complete;
    return read;
}

void CReportInbox::Receive(std::vector<std::string> reports)
{
    if (m_bClosed)
        return;
    if (m_receiver)
        m_receiver(reports);
    else
        m_held.push_back(std::move(reports));
}

void CReportInbox::SetReceiver(Receiver receiver)
{
    m_receiver = std::move(receiver);
    // A receiver that clears itself (the dialog ending over a message) leaves the rest held.
    while (m_receiver && !m_held.empty())
    {
        std::vector<std::string> reports = std::move(m_held.front());
        m_held.erase(m_held.begin());
        m_receiver(reports);
    }
}

InstanceRole ClaimOrHandOver(IInstanceChannel& channel, const std::vector<std::string>& reports, int tries)
{
    const std::string bytes = EncodeHandover(reports);
    for (int attempt = 0; attempt < tries; ++attempt)
    {
        if (attempt > 0)
            channel.Pause();
        if (channel.TryClaim())
            return InstanceRole::First;
        if (channel.HandOver(bytes))
            return InstanceRole::HandedOver;
    }
    return InstanceRole::Alone;
}
