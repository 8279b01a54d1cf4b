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

    QWidget* GraphControlFrame() const { return frame_; }
    QToolButton* G_Date_Zoom_In_Command() const { return zoomIn_; }
    QToolButton* G_Date_Zoom_Out_Command() const { return zoomOut_; }
    QToolButton* G_Left_Command() const { return left_; }
    QToolButton* G_Right_Command() const { return right_; }
    QPushButton* G_Just_Command() const { return just_; }
    QPushButton* GraphPrintOutCommand() const { return print_; }

    // Enables the time frame, its buttons and the fit button.
    void SetDisplayChangeEnabled(bool enabled);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();

    QWidget* frame_;
    QToolButton* zoomIn_;
    QToolButton* zoomOut_;
    QFrame* line_;
    QToolButton* left_;
    QToolButton* right_;
    QPushButton* just_;
    QPushButton* print_;
};

} // namespace talix
