#pragma once
// The control panel of a data window (infoPanel): the information text
// about the data set (heading, then label and value rows) drawn on it, kept
// until the next update so that repaints show it again.
#include <QFontMetricsF>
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

    // The heading as drawn: centred on the design centre, but never starting left
    // of the margin, and cut with "…" at the panel's right edge.
    struct PlacedHeading {
        QString text;
        double left = 0;
    };
    static PlacedHeading placeHeading(const QString& heading, const QFontMetricsF& metrics, double centre,
                                      double margin, double panelWidth);

    void setInformation(Information information);
    const Information& currentInformation() const { return m_information; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Information m_information;
};

} // namespace talix
