// The box for a message with more problems than a message box should hold: all of it can be
// read in one field and copied whole.
#include "ui/win32/DetailsBox.h"

#include "tests/ui/win32/Win32TestSupport.h"
#include "ui/win32/MessagePresenter.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string ClipboardText()
{
    if (!OpenClipboard(nullptr))
        return "<no clipboard>";
    std::string text;
    if (HANDLE data = GetClipboardData(CF_TEXT); data != nullptr)
    {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(data)); bytes != nullptr)
        {
            text = bytes;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}
} // namespace

TEST(DetailsBoxTest, ShowsTheTextAndEveryDetailAndCopiesThem)
{
    DialogMessage message;
    message.caption = "Status";
    message.text = "Process Complete!\n3 of 30 reports converted; not converted:\nand 7 more, listed in the details";
    for (int i = 0; i < 27; ++i)
        message.details += "cannot open report 'C:\\Reports\\" + std::to_string(i) + ".rtf': The file is missing\n";
    message.icon = MessageIcon::Warning;

    const std::string expected = WithCrLf(message.text + "\n\nDetails:\n" + message.details);
    const CModalAnswerer answerer(nullptr, {kIdDetailsCopy, IDOK});
    ShowDetailsBox(nullptr, message);
    ASSERT_EQ(answerer.Opened().size(), 1u);
    EXPECT_EQ(answerer.Opened()[0].caption, "Status");
    EXPECT_EQ(answerer.Opened()[0].texts.at(kIdDetailsText), expected);
    EXPECT_EQ(ClipboardText(), expected);
}

// Edit fields and the clipboard want CR LF; a line end already in that form stays as it is.
TEST(DetailsBoxTest, LineFeedsBecomeCrLf)
{
    EXPECT_EQ(WithCrLf(""), "");
    EXPECT_EQ(WithCrLf("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(WithCrLf("\n\n"), "\r\n\r\n");
    EXPECT_EQ(WithCrLf("a\r\nb"), "a\r\nb");
    EXPECT_EQ(WithCrLf("a\rb"), "a\rb");
}

// The program's presenter: a short message in a message box with its caption and text, one
// with details (more than 20 problems) in the details box, so nothing of the list is lost.
TEST(DetailsBoxTest, PresenterPicksTheBoxByTheDetails)
{
    DialogMessage shortMessage;
    shortMessage.caption = "Status";
    shortMessage.text = "Process Complete!\n1 report converted";
    DialogMessage longMessage = shortMessage;
    longMessage.details = "cannot open report 'a.rtf'\ncannot open report 'b.rtf'";

    const MessagePresenter presenter = DefaultMessagePresenter();
    {
        const CModalAnswerer answerer(nullptr, {IDOK});
        presenter(nullptr, shortMessage);
        ASSERT_EQ(answerer.Opened().size(), 1u);
        EXPECT_EQ(answerer.Opened()[0].caption, "Status");
        EXPECT_EQ(answerer.Opened()[0].texts.at(0xFFFF), shortMessage.text); // the message box's text
        EXPECT_EQ(answerer.Opened()[0].texts.count(kIdDetailsText), 0u);
    }
    {
        const CModalAnswerer answerer(nullptr, {IDOK});
        presenter(nullptr, longMessage);
        ASSERT_EQ(answerer.Opened().size(), 1u);
        EXPECT_EQ(answerer.Opened()[0].texts.at(kIdDetailsText),
                  WithCrLf(longMessage.text + "\n\nDetails:\n" + longMessage.details));
    }
}

// A message box wraps a line longer than it is wide at any hyphen or separator, within "-TOL"
// or a path. Such a message goes to the details box, which grows to hold the line whole, and
// wraps a line wider than the screen at spaces only.
TEST(DetailsBoxTest, LongLinesAreNeverBrokenWithinAWord)
{
    const std::string warning = "Warning: 'C:\\Reports\\2024-05\\BRACKET-7.rtf' line 11: heading 'NOMINAL +TOL -TOL "
                                "MEAS DEV' (3 blocks): fields 2 and 3 hold -TOL";
    std::string beyondTheScreen;
    for (int i = 0; i < 12; ++i)
        beyondTheScreen += "fields 2 and 3 hold -TOL of C:\\Reports\\2024-05\\BRACKET-7.rtf ";
    beyondTheScreen.pop_back();
    const struct
    {
        const char* what;
        std::string line;
        bool wraps;
    } cases[] = {
        {"a line the screen holds", warning, false},
        {"a line wider than the screen", beyondTheScreen, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        DialogMessage message;
        message.caption = "Status";
        message.text = "Converted with 1 warning\n" + c.line;
        ASSERT_TRUE(HasLongLine(message.text));
        const CModalAnswerer answerer(nullptr, {IDOK});
        DefaultMessagePresenter()(nullptr, message);
        ASSERT_EQ(answerer.Opened().size(), 1u);
        EXPECT_EQ(answerer.Opened()[0].texts.count(0xFFFF), 0u) << "not a message box";
        const std::vector<std::string>& shown = answerer.Opened()[0].lines.at(kIdDetailsText);
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[0], "Converted with 1 warning");
        std::string joined;
        for (std::size_t i = 1; i < shown.size(); ++i)
        {
            // Each wrapped line ends where a space was, and the next begins a word.
            if (i > 1)
            {
                EXPECT_EQ(c.line[joined.size() - 1], ' ') << "broken before: " << shown[i];
            }
            joined += shown[i];
        }
        EXPECT_EQ(joined, c.line);
        EXPECT_EQ(shown.size() > 2, c.wraps) << shown.size() << " lines";
    }
    EXPECT_FALSE(HasLongLine("Process Complete!\n1 report converted into C:\\R\\QASTOR11.TMP"));
}
