#pragma once
// The operating-time line of a data file: "稼働表", "機種", model name, "型式",
// type name, "備考", channel text, "閾値", threshold, then the remark of each day,
// every field followed by ",".
#include <QStringList>

#include <string>

namespace talix {

class DataSet;
class OperatingTime;

// Appends the line for a model, ended by CR LF. False when a text has a character
// the file's code page cannot hold.
bool appendOperatingTimeLine(std::string& out, const OperatingTime& opeTime);

// True when a line (before the heading line) is the operating-time line: it holds
// both "稼働表" and "型式".
bool isOperatingTimeLine(const QString& lineText);

// Makes an operating-time model from the fields of the line, computes it over the
// data set and gives the days their remarks, then attaches it to the data set's
// status record (which the data set must have). A threshold that is not a number,
// or no usable one (OperatingTime::isUsableThreshold), gives way to the initial
// threshold of a file without the line: false then, and its text goes to
// unusableThreshold.
bool attachOperatingTimeLine(DataSet& data, const QStringList& fields, QString* unusableThreshold = nullptr);

} // namespace talix
