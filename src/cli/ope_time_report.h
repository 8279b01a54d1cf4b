#pragma once
// The operating-time table of a data set as lines of text, CSV or JSON: per day
// the date, the hours (one decimal, as the table shows them), the remark and the
// cumulative hours; above them the threshold and the total.
#include <QString>

#include <vector>

namespace talix {

class OperatingTime;

struct OpeTimeReportDay {
    double date = 0.0;  // 00:00 of the day
    double hours = 0.0; // the day's operating hours
    QString remark;
    double cumulative = 0.0; // hours of this day and all before it
};

struct OpeTimeReport {
    QString modelName; // the operator's texts of the table's header
    QString typeName;
    QString channelText;
    double threshold = 0.0;
    double total = 0.0; // accumulationOperatingTime
    std::vector<OpeTimeReportDay> days;
};

OpeTimeReport makeOperatingTimeReport(const OperatingTime& model);

// Aligned columns under the table's headings: "2024年05月12日   12.5H  点検   12.5H".
QString operatingTimeReportText(const OpeTimeReport& report);
// "date,hours,remark,cumulative" then one line per day; dates yyyy-mm-dd.
QString operatingTimeReportCsv(const OpeTimeReport& report);
// {"threshold":..,"total":..,"model":..,"type":..,"note":..,"days":[{"date":..,"hours":..,"remark":..,"cumulative":..}]}
QString operatingTimeReportJson(const OpeTimeReport& report);

} // namespace talix
