// The box for a message with more problems than a message box should hold: all of it can be
// read in one field and copied whole.
#include "DetailsBox.h"

#include "MessagePresenter.h"
#include "Win32TestSupport.h"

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
