#pragma once
// The control panel of a data window (mianControlPicture): the information text
// about the data set (heading, then label and value rows) drawn on it, kept
// until the next update so that repaints show it again.
#include <QString>
#include <QWidget>

#include <array>

namespace talix {

class DataSet;

class DataInfoPanel : public QWidget {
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

    explicit DataInfoPanel(QWidget* parent = nullptr);

    // The text for a data set shown under a window caption (file data are headed
    // by the caption, other data by the name of their origin).
    static Information informationOf(const DataSet& data, const QString& caption);

    void setInformation(Information information);
    const Information& currentInformation() const { return m_information; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Information m_information;
};

} // namespace talix
