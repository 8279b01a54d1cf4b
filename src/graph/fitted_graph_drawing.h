#pragma once
// A channel's graph drawn with its axes fitted to the data set, as a data
// window first shows it: for pictures made without a view (the command line's
// graph printout).
class QFont;
class QImage;

namespace talix {

class DataSet;

// Draws channel 1..channelCount into the whole image (Format_RGB32); labels in
// the font's face at the image's resolution. Nothing is drawn without a point
// or for another channel number.
void drawFittedGraph(const DataSet& data, int channel, QImage& image, const QFont& font);

} // namespace talix
