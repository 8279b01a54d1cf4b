#pragma once
// The drawing surface of the operation panel's status area
// (StatusPicture): texts printed at positions, kept until the surface is
// cleared, so the drawing survives repaints. The update button sits along its
// bottom edge.
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <vector>

class QPushButton;

namespace talix {

struct StatusLine;

class StatusPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr double kWidthTwips = 3975.0;
    static constexpr double kHeightTwips = 4335.0;
    static constexpr int kFontPoints = 10;
    // Label and value columns around the middle of the surface.
    static constexpr double kLabelEndFromMiddleTwips = 400.0;
    static constexpr double kValueStartFromMiddleTwips = 200.0;
    static constexpr double kGapTwips = 100.0;

    struct PrintedText {
        QPointF topLeft; // pixels
        QString text;
        QColor color;
    };

    explicit StatusPicture(QWidget* parent = nullptr);

    // Clears the drawing.
    void cls();
    // Draws a text with its top-left corner at a point, in pixels.
    void print(QPointF topLeft, const QString& text, const QColor& color);
    double textWidth(const QString& text) const;
    // The height of a printed line: the font's em size with a fifth for leading.
    // The Japanese font's own line height (about 1.45 em) would push the sixteen
    // lines of a loop recording past the update button.
    double textHeight() const;

    // A notice centred on the surface.
    void drawNotice(const QString& text, const QColor& color);
    // A hint under the notice, wrapped to the surface's width, in grey.
    void drawGuidance(const QString& text);
    // The status lines: labels right-aligned to end 400 twips left of the
    // middle, values from 200 twips left of the middle, from the top down.
    void drawStatusLines(const std::vector<StatusLine>& lines);

    const std::vector<PrintedText>& printed() const { return m_printed; }
    // The colour of the first printed text equal to the given one; none (invalid) when absent.
    QColor colorOf(const QString& text) const;
    QPushButton* refreshButton() const { return m_update; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFont textFont() const;

    std::vector<PrintedText> m_printed;
    QPushButton* m_update;
};

} // namespace talix
