/*
 * Builds a fixed-size dialog with three buttons in one row. Each button's click stores its own
 * result code and accepts the dialog. scalingFileType runs the dialog modally and returns whatever
 * code was stored.
 */
#include "ui/common/save_data_dialog.h"

#include "core/texts.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace talix {

SaveDataDialog::SaveDataDialog(QWidget* owner)
    : QDialog(owner), m_before(new QPushButton(Texts::originalData(), this)),
      m_after(new QPushButton(Texts::convertedData(), this)),
      m_cancel(new QPushButton(Texts::cancel(), this)) {
    setWindowTitle(Texts::selectSaveData());
    // The icon comes from the owner's top-level window, so a dialog opened over a child widget
    // still carries the application icon.
    if (owner != nullptr) setWindowIcon(owner->window()->windowIcon());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_before->setObjectName(QStringLiteral("beforeButton"));
    m_after->setObjectName(QStringLiteral("afterButton"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    // No default button: Enter must not pick a kind of data by accident.
    for (QPushButton* button : {m_before, m_after, m_cancel})
        button->setAutoDefault(false);

    auto* row = new QHBoxLayout(this);
    row->addWidget(m_before);
    row->addWidget(m_after);
    row->addWidget(m_cancel);
    // Fixed at the size the layout asks for once all three buttons are in it, so the row cannot be
    // stretched.
    setFixedSize(sizeHint());

    connect(m_before, &QPushButton::clicked, this, [this] { choose(kOriginalData); });
    connect(m_after, &QPushButton::clicked, this, [this] { choose(kConvertedData); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { choose(kCancelled); });
}

int SaveDataDialog::scalingFileType() {
    // Reset before every run, because closing by Escape or the title bar never calls choose and
    // must report cancelled rather than an earlier answer.
    m_result = kCancelled;
    exec();
    return m_result;
}

void SaveDataDialog::choose(int result) {
    m_result = result;
    accept();
}

} // namespace talix
