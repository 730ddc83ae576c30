// The hand-over between starts of the dialog program: the bytes one start sends and the other
// reads (also as they arrive piece by piece, and refused when they are not one), the inbox that
// keeps them until the dialog is up, and how a start tries its way in.
#include "dialog/ReportHandover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Status = HandoverRead::Status;
using Reports = std::vector<std::string>;

// Every list comes back as it was sent; every beginning of it is only a beginning, so a
// stream reader that has half of it waits for the rest instead of taking half the reports.
TEST(ReportHandoverTest, ReadsBackWhatWasSentAndWaitsForTheRest)
{
    const Reports cases[] = {
        {},
        {"/r/a.rtf"},
        {"/r/a.rtf", "/r/b c.rtf", "C:\\r\\\xC3\xA4.rtf", "/r/\xE4 not UTF-8.rtf"},
    };
    for (const Reports& reports : cases)
    {
        SCOPED_TRACE(reports.size());
        const std::string bytes = EncodeHandover(reports);
        const HandoverRead whole = ReadHandover(bytes);
        EXPECT_EQ(whole.status, Status::Complete);
        EXPECT_EQ(whole.reports, reports);
        for (std::size_t length = 0; length < bytes.size(); ++length)
            ASSERT_EQ(ReadHandover(std::string_view(bytes).substr(0, length)).status, Status::Incomplete) << length;
    }
}

// Bytes that are not one hand-over of this program are refused, never read as reports.
TEST(ReportHandoverTest, RefusesWhatIsNoHandover)
{
    const std::string tooLong = "RTF2Qastor11 reports " + std::to_string(kMaxHandoverBytes + 1) + "\n";
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another program's", "GET / HTTP/1.0\r\n"},
        {"no length", "RTF2Qastor11 reports \n"},
        {"a length that is no number", "RTF2Qastor11 reports 1x\n/"},
        {"a head line without end", "RTF2Qastor11 reports 0000000000000000"},
        {"more than the length", std::string("RTF2Qastor11 reports 2\na\0b\0", 27)},
        {"a path without its NUL", std::string("RTF2Qastor11 reports 2\nab")},
        {"an empty path", std::string("RTF2Qastor11 reports 3\n\0a\0", 26)},
        {"longer than any hand-over", tooLong},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const HandoverRead read = ReadHandover(c.bytes);
        EXPECT_EQ(read.status, Status::Refused);
        EXPECT_TRUE(read.reports.empty());
    }
}

// Reports wait for the dialog, then go to it in the order they came; once it has gone they
// wait again, and once the program ends nothing is taken any more.
TEST(ReportHandoverTest, InboxKeepsReportsUntilTheDialogIsUp)
{
    CReportInbox inbox;
    std::vector<Reports> delivered;
    inbox.Receive({"/a.rtf"});
    inbox.Receive({});
    inbox.Receive({"/b.rtf", "/c.rtf"});
    EXPECT_TRUE(delivered.empty());

    inbox.SetReceiver([&delivered](const Reports& reports) { delivered.push_back(reports); });
    EXPECT_EQ(delivered, (std::vector<Reports>{{"/a.rtf"}, {}, {"/b.rtf", "/c.rtf"}}));
    EXPECT_TRUE(inbox.Held().empty());
    inbox.Receive({"/d.rtf"});
    EXPECT_EQ(delivered.back(), Reports{"/d.rtf"});

    inbox.ClearReceiver();
    inbox.Receive({"/e.rtf"});
    EXPECT_EQ(inbox.Held(), std::vector<Reports>{{"/e.rtf"}});
    EXPECT_TRUE(inbox.Accepts());

    inbox.Close();
    inbox.Receive({"/f.rtf"});
    EXPECT_FALSE(inbox.Accepts());
    EXPECT_EQ(inbox.Held(), std::vector<Reports>{{"/e.rtf"}});
}

// A receiver that ends the dialog while it takes the first hand-over leaves the others held.
TEST(ReportHandoverTest, InboxStopsWhenTheReceiverGoes)
{
    CReportInbox inbox;
    inbox.Receive({"/a.rtf"});
    inbox.Receive({"/b.rtf"});
    std::vector<Reports> delivered;
    inbox.SetReceiver([&](const Reports& reports) {
        delivered.push_back(reports);
        inbox.ClearReceiver();
    });
    EXPECT_EQ(delivered, std::vector<Reports>{{"/a.rtf"}});
    EXPECT_EQ(inbox.Held(), std::vector<Reports>{{"/b.rtf"}});
}

/// A channel whose place is free from a given try on, and whose holder takes hand-overs from a
/// given try on (0: never).
class CFakeChannel final : public IInstanceChannel
{
public:
    CFakeChannel(int claimableFrom, int takesFrom) : m_nClaimableFrom(claimableFrom), m_nTakesFrom(takesFrom) {}

    bool TryClaim() override { return m_nClaimableFrom != 0 && ++m_nClaimTries >= m_nClaimableFrom; }
    bool HandOver(const std::string& bytes) override
    {
        handed.push_back(bytes);
        return m_nTakesFrom != 0 && static_cast<int>(handed.size()) >= m_nTakesFrom;
    }
    void Pause() override { ++pauses; }

    std::vector<std::string> handed;
    int pauses = 0;

private:
    int m_nClaimableFrom;
    int m_nTakesFrom;
    int m_nClaimTries = 0;
};

// A start claims the free place, hands over to a holder that takes it (also one that answers
// only after a few tries, still starting up), and opens its own dialog when the holder never
// answers; it pauses between tries only.
TEST(ReportHandoverTest, StartClaimsOrHandsOverOrStandsAlone)
{
    const struct
    {
        const char* what;
        int claimableFrom;
        int takesFrom;
        InstanceRole role;
        std::size_t handOvers;
        int pauses;
    } cases[] = {
        {"no other start", 1, 0, InstanceRole::First, 0, 0},
        {"a running start takes it", 0, 1, InstanceRole::HandedOver, 1, 0},
        {"the running start is still starting", 0, 3, InstanceRole::HandedOver, 3, 2},
        {"the running start ends meanwhile", 3, 0, InstanceRole::First, 2, 2},
        {"the running start never answers", 0, 0, InstanceRole::Alone, 5, 4},
    };
    const Reports reports{"/r/a.rtf"};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CFakeChannel channel(c.claimableFrom, c.takesFrom);
        EXPECT_EQ(ClaimOrHandOver(channel, reports, 5), c.role);
        EXPECT_EQ(channel.handed.size(), c.handOvers);
        EXPECT_EQ(channel.pauses, c.pauses);
        for (const std::string& bytes : channel.handed)
            EXPECT_EQ(ReadHandover(bytes).reports, reports);
    }
}
} // namespace
