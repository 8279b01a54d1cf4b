#pragma once
// Small data sets built from plain lists, for the tests of the files, the data
// window and its views; readable Qt values in test failures.
#include "data/data_set.h"
#include "model/logger_status.h"
#include "support/qt_print_to.h"

#include <QString>

#include <memory>
#include <vector>

namespace talix::test {

struct ChannelValues {
    int kind;
    std::vector<double> values;
};

// Model indexes of the model table: 0 has operating time, 3 (a fresh status
// record's model) does not.
inline constexpr int kOperatingTimeModel = 0;
inline constexpr int kTemperatureModel = 3;

// A data set of the given origin with a fresh status record of the given model.
inline std::unique_ptr<DataSet> makeDataSet(const std::vector<double>& times,
                                            const std::vector<ChannelValues>& channels,
                                            int origin = DataSet::kDownload, int model = kTemperatureModel) {
    auto data = std::make_unique<DataSet>();
    for (std::size_t i = 0; i < times.size(); ++i) {
        data->times.append(times[i]);
        data->runMarkers.append(i == 0 ? 1.0 : 0.0);
    }
    for (const ChannelValues& given : channels) {
        Channel channel;
        channel.kind.setNumber(given.kind);
        for (const double v : given.values)
            channel.append(v);
        data->addChannel(std::move(channel));
    }
    auto status = std::make_shared<LoggerStatus>();
    status->model.model = model;
    data->setStatus(std::move(status));
    data->setOrigin(origin);
    return data;
}

// n points one minute apart from a start time, one channel of the given kind.
inline std::unique_ptr<DataSet> makeSeries(int n, double start, int kind, int origin = DataSet::kDownload,
                                           int model = kTemperatureModel) {
    std::vector<double> times;
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        times.push_back(start + i / 1440.0);
        values.push_back(10.0 + (i % 50) * 0.5);
    }
    return makeDataSet(times, {{kind, values}}, origin, model);
}

} // namespace talix::test
