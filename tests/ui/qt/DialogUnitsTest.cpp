// Dialog units: the conversion of the template's places into pixels of the dialog's font.
#include "ui/qt/DialogUnits.h"

#include <gtest/gtest.h>

namespace
{
// The classic conversion: 6 x 13 base units make dialog 102 483 x 288 pixels.
TEST(DialogUnits, ConvertWithRounding)
{
    const DialogBaseUnits units = BaseUnitsFromMetrics(312, 13); // 52 letters of 6 pixels
    EXPECT_EQ(units.cx, 6);
    EXPECT_EQ(units.cy, 13);
    const QRect dialog = DialogRectToPixels(units, 0, 0, 322, 177);
    EXPECT_EQ(dialog.width(), 483);
    EXPECT_EQ(dialog.height(), 288); // 287.625 rounds up
    EXPECT_EQ(MulDiv(7, 6, 4), 11);  // 10.5 rounds away from zero
    EXPECT_EQ(MulDiv(-7, 6, 4), -11);
    EXPECT_EQ(MulDiv(1, 1, 0), 0);
    EXPECT_EQ(BaseUnitsFromMetrics(337, 16).cx, 6); // 6.48 average rounds to 6
    EXPECT_EQ(BaseUnitsFromMetrics(339, 16).cx, 7); // 6.52 rounds to 7
}
} // namespace
