#pragma once
// Reads channel 1 of a data set as converted values against a threshold: whether
// the machine counts as operating at a row.
#include "data/data_set.h"

namespace talix {

class OperatingReader {
public:
    OperatingReader(const DataSet& data, double threshold) : m_threshold(threshold) {
        if (data.channelCount() < 1) return;
        m_channel = &data.channel(1);
        const auto& scaling = m_channel->kind.scaling();
        if (scaling) m_scaling = &*scaling;
    }

    // True when the value at a 1-based row is at or above the threshold.
    bool operator()(int row) const {
        if (m_channel == nullptr || row < 1 || row > m_channel->size()) return false;
        return operating(m_channel->series().value(static_cast<std::size_t>(row - 1)));
    }
    // True when a value of channel 1 is at or above the threshold once converted.
    bool operating(double value) const {
        if (m_scaling != nullptr) value = m_scaling->convert(value);
        return value >= m_threshold;
    }
    // Channel 1; none for a data set without value channels.
    const Channel* channel() const { return m_channel; }

private:
    const Channel* m_channel = nullptr;
    const Scaling* m_scaling = nullptr;
    double m_threshold;
};

} // namespace talix
