#pragma once
// The segments of one calendar day: a sample-and-hold reading of channel 1
// against the threshold, from 00:00 to 24:00, with the day's operating hours.
// Neighbouring segments of the same state are held as one: a day of thousands of
// samples keeps a handful of segments, and the hours and the bar stay the same.
#include "opetime/ope_time_one_g_data.h"

#include <vector>

class QPainter;
class QPaintDevice;
class QRectF;
class QSizeF;

namespace talix {

class Class_AllData;

class Class_OpeTime_G_Data {
public:
    // Builds the segments of the day that starts at dayStart (00:00): one before the
    // day's first sample, one from each sample to the next, the last one ending at
    // 24:00, neighbours of the same state joined. A day without samples has none.
    void SetGData(double dayStart, double threshold, const Class_AllData& data);

    // Hours of the segments whose Value is true.
    float GetOpeTime() const { return hours_; }

    // Segment at a 0-based index, or none outside 0..Size.
    const Class_OpeTime_OneGData* GetOneGData(int index) const;
    // Upper index of the segments; -1 when the day has none.
    int Size() const { return static_cast<int>(segments_.size()) - 1; }

    // Draws the day's 24-hour bar over the whole device, cleared to white first;
    // one twip is the device's logical dots per inch / 1440.
    void DrawGraph(QPaintDevice& device) const;
    // Draws the bar into area (painter units), cleared to white first; twip is the
    // size of one twip in painter units, across and down.
    void DrawGraph(QPainter& painter, const QRectF& area, const QSizeF& twip) const;

private:
    void Append(double start, double end, bool value);

    std::vector<Class_OpeTime_OneGData> segments_;
    float hours_ = 0.0F;
};

} // namespace talix
