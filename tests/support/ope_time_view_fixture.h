#pragma once
// A shown operating-time view and the helpers its tests share.
#include "ope_time_view_records.h"
#include "opetime/operating_time.h"
#include "ui/operating_time/operating_day_row.h"
#include "ui/operating_time/operating_time_view.h"
#include "ui/operating_time/remark_editor.h"

#include "support/qt_print_to.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace talix::test {

class OpeTimeViewTest : public ::testing::Test {
public:
    void SetUp() override {
        view = std::make_unique<OperatingTimeView>();
        view->resize(900, 520);
        view->show();
    }

    // Attaches a record and keeps it alive for the test.
    void attach(std::unique_ptr<DataSet> record) {
        data = std::move(record);
        view->setBaseData(*data);
    }

    OperatingTime& model() { return *data->status()->operatingTime; }
    OperatingDayRow& row(int i) { return *view->dayRow(i); }
    QLineEdit& remarkBox(int i) { return *row(i).refField()->editor(); }
    QScrollBar& scroll() { return *view->dayScrollBar(); }

    // Types a text key by key; characters outside ASCII (typed through an input
    // method in real life) arrive as key events carrying their text.
    static void type(QWidget* target, const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // One wheel notch sent to a widget: +1 turned away from the user, -1 towards.
    static void wheel(QWidget& target, int notches, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        const QPointF at(target.width() / 2.0, target.height() / 2.0);
        QWheelEvent event(at, target.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, keys,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&target, &event);
    }

    std::unique_ptr<DataSet> data; // declared first: outlives the view
    std::unique_ptr<OperatingTimeView> view;
};

} // namespace talix::test
