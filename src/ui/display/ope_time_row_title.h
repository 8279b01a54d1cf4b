#pragma once
// The heading row of the operating-time table: grey cells with white text over
// the date, bar, hours and remark columns.
#include <QString>
#include <QWidget>

namespace talix {

class Control_OneDayOpeTextDisp;

class Control_Title : public QWidget {
    Q_OBJECT
public:
    explicit Control_Title(QWidget* parent = nullptr);

    // Reads the heading texts again; the bar heading follows the DispMode setting.
    void RefreshTexts();

    QString DateText() const;
    QString StateText() const;
    QString TimeText() const;
    QString RefText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Control_OneDayOpeTextDisp* date_;
    Control_OneDayOpeTextDisp* state_;
    Control_OneDayOpeTextDisp* time_;
    Control_OneDayOpeTextDisp* ref_;
};

} // namespace talix
