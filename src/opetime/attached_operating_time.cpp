/*
 * Returns the operating-time model held by the data set's status record, making and storing one
 * when the record has none, then hands the data set to it through setDataSet.
 */
#include "opetime/attached_operating_time.h"

#include "data/data_set.h"
#include "model/logger_status.h"
#include "opetime/operating_time.h"

namespace talix {

std::shared_ptr<OperatingTime> attachedOperatingTime(DataSet& data, std::optional<double> threshold) {
    LoggerStatus* status = data.status().get();
    std::shared_ptr<OperatingTime> model = status != nullptr ? status->operatingTime : nullptr;
    if (model) {
        // A held model with no new threshold is returned at once, without calling setDataSet.
        if (!threshold) return model;
        model->setThreshold(*threshold);
    } else {
        model = std::make_shared<OperatingTime>();
        model->setInitThreshold(data);
        if (threshold) model->setThreshold(*threshold);
        if (status != nullptr) status->operatingTime = model;
    }
    model->setDataSet(data);
    return model;
}

} // namespace talix
