/*
 * Builds and opens the window-modal question, maps the button clicked to an IntervalChangeAnswer
 * and passes it to the caller's callback. The box deletes itself on close; a guarded pointer
 * tracks it, so box and isOpen see it only while it exists.
 */
#include "ui/main_window/interval_change_question.h"

#include "core/app_settings.h"
#include "core/texts.h"

#include <QMessageBox>
#include <QPushButton>

namespace talix {

QString IntervalChangeQuestion::text() {
    return Texts::notDownloadedDataExists() + QLatin1Char('\n') + Texts::intervalChangeLosesRecordTimes() +
           QLatin1Char('\n') + Texts::askDownload();
}

bool IntervalChangeQuestion::isOpen() const {
    return m_box && m_box->isVisible();
}

void IntervalChangeQuestion::ask(QWidget* owner, std::function<void(IntervalChangeAnswer)> answered) {
    auto* box = new QMessageBox(QMessageBox::Warning, appName(), text(),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    box->setObjectName(QStringLiteral("intervalChangeQuestion"));
    box->button(QMessageBox::Yes)->setText(Texts::download());
    box->button(QMessageBox::No)->setText(Texts::changeIntervalAnyway());
    box->button(QMessageBox::Cancel)->setText(Texts::cancel());
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::Cancel);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (owner) box->setWindowIcon(owner->window()->windowIcon());
    // Answered once, when the box is finished; a box destroyed at the end of the
    // application answers nothing.
    QObject::connect(box, &QMessageBox::finished, box, [box, answered = std::move(answered)](int) {
        // Anything but Yes or No, Esc included, answers Cancel.
        IntervalChangeAnswer answer = IntervalChangeAnswer::Cancel;
        if (box->clickedButton() == box->button(QMessageBox::Yes))
            answer = IntervalChangeAnswer::DownloadFirst;
        if (box->clickedButton() == box->button(QMessageBox::No)) answer = IntervalChangeAnswer::ChangeAnyway;
        if (answered) answered(answer);
    });
    // Each ask points m_box at its newest box; an earlier box still open keeps its own callback.
    m_box = box;
    box->open();
}

} // namespace talix
