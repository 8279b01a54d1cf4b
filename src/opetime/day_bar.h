#pragma once
// The segments of one calendar day: a sample-and-hold reading of channel 1
// against the threshold, from 00:00 to 24:00, with the day's operating hours.
// Neighbouring segments of the same state are held as one: a day of thousands of
// samples keeps a handful of segments, and the hours and the bar stay the same.
#include "opetime/day_bar_segment.h"

#include <vector>

class QPainter;
class QPaintDevice;
class QRectF;
class QSizeF;

namespace talix {

class OperatingReader;
class TimeOrder;

class DayBar {
public:
    // Builds the segments of the day that starts at dayStart (00:00): one before the
    // day's first sample, one from each sample to the next, the last one ending at
    // 24:00, neighbours of the same state joined. A day without samples has none.
    // The samples are taken in time order, whatever the order of the rows, from
    // position first on: the first position whose time is not before dayStart. A
    // sample at 24:00 belongs to this day and to the next. Returns the first
    // position whose time is not before 24:00, where the next day starts, so that
    // consecutive days take one pass over the samples.
    // scratch: room for the segments while they are built, kept for the next day.
    int build(double dayStart, int first, const TimeOrder& order, const OperatingReader& operating,
              std::vector<DayBarSegment>& scratch);

    // Whole seconds of the segments whose value is true (samples lie on whole
    // seconds), and the same in hours: exactly the operating minutes / 60, so that
    // a display rounding to 0.1 h rounds the hours as they are meant.
    long long operatingSeconds() const { return m_seconds; }
    double hours() const { return static_cast<double>(m_seconds) / 3600.0; }

    // Segment at a 0-based index, or none outside 0..Size.
    const DayBarSegment* segment(int index) const;
    // Upper index of the segments; -1 when the day has none.
    int size() const { return static_cast<int>(m_segments.size()) - 1; }

    // Draws the day's 24-hour bar over the whole device, cleared to white first;
    // one twip is the device's logical dots per inch / 1440.
    void draw(QPaintDevice& device) const;
    // Draws the bar into area (painter units), cleared to white first; twip is the
    // size of one twip in painter units, across and down.
    void draw(QPainter& painter, const QRectF& area, const QSizeF& twip) const;

private:
    // build over samples that tell their time and whether they are operating by position.
    template <typename Samples>
    int fill(double dayStart, int first, Samples& samples, std::vector<DayBarSegment>& scratch);

    std::vector<DayBarSegment> m_segments;
    long long m_seconds = 0;
};

} // namespace talix
