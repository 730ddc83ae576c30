// What the user is told when a file dialog could not hand over its answer, as whole texts.
#include "dialog/PickerMessage.h"

#include <gtest/gtest.h>

// A selection too large for the dialog must say that nothing was taken and how to go on,
// never look like a smaller choice.
TEST(PickerMessageTest, TooLargeSelectionSaysNothingWasTaken)
{
    const DialogMessage message = MessageOfTooLargeSelection();
    EXPECT_EQ(message.caption, "RTF2Qastor11");
    EXPECT_EQ(message.text,
              "Too many reports were chosen at once for the file dialog to hand them over, so none of them "
              "was taken.\nChoose fewer reports at a time, or drop their folder onto the report list to add "
              "every report in it.");
    EXPECT_EQ(message.details, "");
    EXPECT_EQ(message.icon, MessageIcon::Warning);
}

// The system's code is shown in hexadecimal, as the system documents its codes.
TEST(PickerMessageTest, FailedFileDialogNamesTheSystemCode)
{
    struct Case
    {
        unsigned long code;
        const char* text;
    };
    const Case cases[] = {
        {0x3003, "The file dialog could not be opened (system code 0x3003)."},
        {0xFFFF, "The file dialog could not be opened (system code 0xffff)."},
        {0, "The file dialog could not be opened (system code 0x0)."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        const DialogMessage message = MessageOfFileDialogFailure(c.code);
        EXPECT_EQ(message.text, c.text);
        EXPECT_EQ(message.icon, MessageIcon::Warning);
    }
}
