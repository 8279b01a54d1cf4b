#pragma once
// The small buttons of the graph view: 255 x 255 twips, reached by Tab but not
// taking the focus on a click (the graph keeps it for its keys). The zoom
// and scroll buttons repeat while held: one step on the press, the next after
// 500 ms, then one every 50 ms (a short click gives exactly one step).
#include <Qt>

class QString;
class QToolButton;
class QWidget;

namespace talix {

inline constexpr int kRepeatDelayMs = 500;
inline constexpr int kRepeatIntervalMs = 50;
inline constexpr double kSmallButtonTwips = 255.0;

// A repeating button with a caption ("+", "-") or an arrow picture; its action
// belongs on the `pressed` signal, which comes once per step.
QToolButton* makeRepeatButton(QWidget* parent, const QString& caption);
QToolButton* makeRepeatButton(QWidget* parent, Qt::ArrowType arrow);
// The close button of a graph: a close mark.
QToolButton* makeCloseButton(QWidget* parent);

} // namespace talix
