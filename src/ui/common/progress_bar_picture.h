#pragma once
// A progress bar (the progress window's, the print dialogs'): a button-face
// area scaled 0 to 100 across, filled from 0 to the rate in RGB(128,128,255)
// once the rate reaches 1, with the rate as a whole percentage centred on it,
// after a lead text when one is set ("印刷中  " while printing).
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
    // Printed before the rate; empty by default.
    void setLeadText(const QString& text);
    const QString& leadText() const { return m_leadText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_rate = 0.0;
    QString m_leadText;
};

} // namespace talix
