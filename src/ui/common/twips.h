#pragma once
// Window geometry is designed in twips (1440 per inch); widgets are placed in
// pixels. One conversion, through the logical DPI of the widget's screen.
#include <Qt>

class QWidget;

namespace talix {

inline constexpr double kTwipsPerInch = 1440.0;

// Pixels for a length in twips on the widget's screen; the horizontal DPI unless
// the vertical one is asked for. Without a widget the primary screen is used.
double twipsToPixels(double twips, const QWidget* w, Qt::Orientation axis = Qt::Horizontal);
double pixelsToTwips(double pixels, const QWidget* w, Qt::Orientation axis = Qt::Horizontal);

// The same in whole pixels, rounded to the nearest; 0 for a length that is not
// finite, and never beyond a million pixels either way.
int twipsToPx(double twips, const QWidget* w, Qt::Orientation axis = Qt::Horizontal);

} // namespace talix
