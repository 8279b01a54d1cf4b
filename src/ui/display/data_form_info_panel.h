#pragma once
// The control panel of a data window (MianControlPicture): the information text
// about the data set (heading, then label and value rows) drawn on it, kept
// until the next update so that repaints show it again.
#include <QString>
#include <QWidget>

#include <array>

namespace talix {

class Class_AllData;

class DataFormInfoPanel : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QString label;
        QString value;
    };
    static constexpr int kRowCount = 7;
    struct Information {
        QString heading;
        std::array<Row, kRowCount> rows;
    };

    explicit DataFormInfoPanel(QWidget* parent = nullptr);

    // The text for a data set shown under a window caption (file data are headed
    // by the caption, other data by the name of their origin).
    static Information InformationOf(const Class_AllData& data, const QString& caption);

    void SetInformation(Information information);
    const Information& CurrentInformation() const { return information_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Information information_;
};

} // namespace talix
