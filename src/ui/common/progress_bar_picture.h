#pragma once
// The bar of the progress window: a button-face area scaled 0 to 100 across,
// filled from 0 to the rate in RGB(128,128,255) once the rate reaches 1, with
// the rate as a whole percentage centred on it.
#include <QColor>
#include <QWidget>

namespace talix {

class ProgressBarPicture : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kFillColor{128, 128, 255}; // 16744576

    explicit ProgressBarPicture(QWidget* parent = nullptr);

    void setRate(double rate);
    double rate() const { return m_rate; }
    // What is printed on the bar: the rate as "0" followed by "%".
    QString rateText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_rate = 0.0;
};

} // namespace talix
