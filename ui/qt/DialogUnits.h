#pragma once

#include <QFont>
#include <QRect>

/// The dialog base units of a font in pixels: a horizontal dialog unit is a quarter of cx,
/// a vertical one an eighth of cy.
struct DialogBaseUnits
{
    int cx = 0; ///< the font's average character width
    int cy = 0; ///< the font's height
};

/// number * numerator / denominator, rounded half away from zero; 0 for a zero denominator.
int MulDiv(int number, int numerator, int denominator);

/// Base units from the width of the 52 letters "A" to "Z" and "a" to "z" and the font height:
/// the average letter width, rounded to the nearest pixel.
DialogBaseUnits BaseUnitsFromMetrics(int alphabetWidth, int fontHeight);

/// Base units of a font, measured with its own metrics.
DialogBaseUnits BaseUnitsOf(const QFont& font);

/// A rectangle in dialog units, in pixels.
QRect DialogRectToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy);
