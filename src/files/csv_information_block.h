#pragma once
// The information block at the top of a data file: where the data came from,
// recognition name, first and last time, interval, point count, model name and
// firmware version, one "label,value" line each (the origin line has no label).
#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

namespace talix {

class DataSet;
class LoggerStatus;

// A line of a file before its heading line, decoded: the whole text and its fields.
struct CsvTextLine {
    QString text;
    QStringList fields;
};

// The labelled lines of the block, in file order: label and value.
std::vector<std::pair<QString, QString>> informationValues(const DataSet& data, const LoggerStatus& status);

// Appends the eight lines of the block, each ended by CR LF. False when a text has
// a character the file's code page cannot hold.
bool appendInformationBlock(std::string& out, const DataSet& data, const LoggerStatus& status);

// Fills a status record from information lines. A line counts by the first label
// it contains, in the order recognition name, interval, model name, firmware
// version; its value is its second field. Other lines are ignored: the origin,
// times and point count follow from the data themselves.
void readInformationLines(const std::vector<CsvTextLine>& lines, LoggerStatus& status);

} // namespace talix
