#pragma once
// The bar along the bottom of the graph view, 645 twips high with a single
// border: the time frame ("+", "-", a grey separator, left and right arrows),
// the fit button "全範囲表示" at the right and the print button left of the frame.
#include <QFrame>

class QPushButton;
class QToolButton;

namespace talix {

class GraphBottomBar : public QFrame {
    Q_OBJECT
public:
    explicit GraphBottomBar(QWidget* parent = nullptr);

    QWidget* timeButtonsArea() const { return m_frame; }
    QToolButton* timeZoomInButton() const { return m_zoomIn; }
    QToolButton* timeZoomOutButton() const { return m_zoomOut; }
    QToolButton* timeLeftButton() const { return m_left; }
    QToolButton* timeRightButton() const { return m_right; }
    QPushButton* fitButton() const { return m_just; }
    QPushButton* printButton() const { return m_print; }

    // Enables the time frame, its buttons and the fit button.
    void setDisplayChangeEnabled(bool enabled);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyCaptions();
    void arrange();

    QWidget* m_frame;
    QToolButton* m_zoomIn;
    QToolButton* m_zoomOut;
    QFrame* m_line;
    QToolButton* m_left;
    QToolButton* m_right;
    QPushButton* m_just;
    QPushButton* m_print;
};

} // namespace talix
