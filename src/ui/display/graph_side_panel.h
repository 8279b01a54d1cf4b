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

    QToolButton* G_Close_Command() const { return close_; }
    QToolButton* G_ZOOM_IN_Command() const { return zoomIn_; }
    QToolButton* G_ZOOM_OUT_Command() const { return zoomOut_; }
    QToolButton* G_UP_Command() const { return up_; }
    QToolButton* G_DOWN_Command() const { return down_; }
    QWidget* ValDispFrame() const { return frame_; }

    // Enables the four value buttons.
    void SetValueButtonsEnabled(bool enabled);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();

    QToolButton* close_;
    QWidget* frame_;
    QToolButton* zoomIn_;
    QToolButton* zoomOut_;
    QFrame* line_;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace talix
