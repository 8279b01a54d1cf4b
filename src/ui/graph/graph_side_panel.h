#pragma once
// The panel right of one graph, 570 twips wide: the close button at the top and,
// at the bottom, the frame of the value buttons ("+", "-", a grey separator,
// up and down arrows).
#include <QWidget>

class QFrame;
class QToolButton;

namespace talix {

class GraphSidePanel : public QWidget {
    Q_OBJECT
public:
    explicit GraphSidePanel(QWidget* parent = nullptr);

    QToolButton* closeButton() const { return m_close; }
    QToolButton* valueZoomInButton() const { return m_zoomIn; }
    QToolButton* valueZoomOutButton() const { return m_zoomOut; }
    QToolButton* valueUpButton() const { return m_up; }
    QToolButton* valueDownButton() const { return m_down; }
    QWidget* valueButtonsArea() const { return m_frame; }

    // Enables the four value buttons.
    void setValueButtonsEnabled(bool enabled);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QToolButton* m_close;
    QWidget* m_frame;
    QToolButton* m_zoomIn;
    QToolButton* m_zoomOut;
    QFrame* m_line;
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace talix
