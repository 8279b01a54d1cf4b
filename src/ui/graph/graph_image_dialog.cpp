/*
 * A dialog that chooses an image size and then a file to save the graph page into. The constructor
 * builds the grid, reads the size currently shown from the view, and proposes it, or 800 x 600
 * when nothing is shown. OK does not close the dialog. It opens a non-blocking file dialog, and
 * only a successful GraphView::saveGraphPage emits saved and accepts. A failure opens a message
 * box that leaves both dialogs usable, so the user can pick another file. m_fileDialog and
 * m_failure are QPointers, so they read null once their dialogs delete themselves on close. The
 * shown size is read again on every show because the view may have changed since the dialog was
 * built.
 */
#include "ui/graph/graph_image_dialog.h"

#include "core/texts.h"
#include "ui/graph/graph_page_image.h"
#include "ui/graph/graph_view.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace talix {

namespace {

// The size proposed when nothing is shown to take it from.
constexpr QSize kFallbackSize(800, 600);
// The minimum width of the first grid column, which indents the width and height rows under the
// radio button. Half of it sets the spacing row above the buttons.
constexpr int kIndent = 20;

QString sizeText(QSize size) {
    // For example, a size of 800 by 600 gives "800 × 600 " followed by the pixel unit text.
    return QStringLiteral("%1 \u00d7 %2 %3").arg(size.width()).arg(size.height()).arg(Texts::pixelUnit());
}

QSpinBox* makeSideBox(QWidget* parent, const QString& name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(GraphImageDialog::kMinimumSide, GraphImageDialog::kMaximumSide);
    // Accelerated stepping speeds up while an arrow is held, which helps across the range of 100
    // to 8000.
    box->setAccelerated(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

int clampSide(int side) {
    // The view's shown size may fall outside the spin box range. For example, 9000 becomes 8000
    // and 50 becomes 100.
    return std::clamp(side, GraphImageDialog::kMinimumSide, GraphImageDialog::kMaximumSide);
}

} // namespace

GraphImageDialog::GraphImageDialog(GraphView* view, const QString& folder, const QString& proposedName)
    : QDialog(view), m_view(view), m_folder(folder), m_proposedName(proposedName),
      m_asShown(new QRadioButton(Texts::imageSizeAsShown(), this)), m_shownSize(new QLabel(this)),
      m_chosen(new QRadioButton(Texts::imageSizeChosen(), this)),
      m_width(makeSideBox(this, QStringLiteral("widthBox"))),
      m_height(makeSideBox(this, QStringLiteral("heightBox"))),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(Texts::saveGraphImageTitle());
    // No context-help button appears in the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_asShown->setObjectName(QStringLiteral("asShownButton"));
    m_chosen->setObjectName(QStringLiteral("chosenButton"));
    m_shownSize->setObjectName(QStringLiteral("shownSizeLabel"));
    okButton()->setText(Texts::ok());
    cancelButton()->setText(Texts::cancel());
    // The group keeps the two choices mutually exclusive.
    auto* group = new QButtonGroup(this);
    group->addButton(m_asShown);
    group->addButton(m_chosen);

    auto* widthLabel = new QLabel(Texts::imageWidth(), this);
    auto* heightLabel = new QLabel(Texts::imageHeight(), this);
    // The buddies let each label's mnemonic move focus to its spin box.
    widthLabel->setBuddy(m_width);
    heightLabel->setBuddy(m_height);
    auto* grid = new QGridLayout(this);
    grid->setColumnMinimumWidth(0, kIndent);
    grid->addWidget(m_asShown, 0, 0, 1, 2);
    grid->addWidget(m_shownSize, 0, 2, 1, 2);
    grid->addWidget(m_chosen, 1, 0, 1, 4);
    grid->addWidget(widthLabel, 2, 1);
    grid->addWidget(m_width, 2, 2);
    grid->addWidget(new QLabel(Texts::pixelUnit(), this), 2, 3);
    grid->addWidget(heightLabel, 3, 1);
    grid->addWidget(m_height, 3, 2);
    grid->addWidget(new QLabel(Texts::pixelUnit(), this), 3, 3);
    grid->setRowMinimumHeight(4, kIndent / 2);
    grid->addWidget(m_buttons, 5, 0, 1, 4);
    // SetFixedSize keeps the dialog at the layout's size hint, so it cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_asShown, m_chosen);
    setTabOrder(m_chosen, m_width);
    setTabOrder(m_width, m_height);
    setTabOrder(m_height, okButton());
    setTabOrder(okButton(), cancelButton());

    // The spin boxes are usable only while the chosen-size option is on.
    connect(m_chosen, &QRadioButton::toggled, this, [this](bool on) {
        m_width->setEnabled(on);
        m_height->setEnabled(on);
    });
    // OK opens the file dialog instead of accepting, so this dialog stays open until the save
    // succeeds.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &GraphImageDialog::askForFile);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The shown size must be read before the proposal, because the proposal is taken from it.
    takeShownSize();
    const QSize proposed = m_shownPageSize.isEmpty() ? kFallbackSize : m_shownPageSize;
    m_width->setValue(clampSide(proposed.width()));
    m_height->setValue(clampSide(proposed.height()));
    (m_shownPageSize.isEmpty() ? m_chosen : m_asShown)->setChecked(true);
    // These are set directly because toggled is not emitted when m_chosen stays unchecked.
    m_width->setEnabled(m_chosen->isChecked());
    m_height->setEnabled(m_chosen->isChecked());
}

QPushButton* GraphImageDialog::okButton() const {
    return m_buttons->button(QDialogButtonBox::Ok);
}

QPushButton* GraphImageDialog::cancelButton() const {
    return m_buttons->button(QDialogButtonBox::Cancel);
}

void GraphImageDialog::showEvent(QShowEvent* event) {
    // The view's size may have changed since construction, so each show reads it again before the
    // dialog appears.
    takeShownSize();
    QDialog::showEvent(event);
}

void GraphImageDialog::takeShownSize() {
    // m_view is a QPointer, so a deleted view counts as showing nothing.
    m_shownPageSize = m_view ? m_view->shownPageSize() : QSize();
    const bool shown = !m_shownPageSize.isEmpty();
    m_shownSize->setText(shown ? sizeText(m_shownPageSize) : QString());
    m_asShown->setEnabled(shown);
    // If the as-shown option can no longer apply, the selection moves to the chosen size so
    // imageSize stays valid.
    if (!shown && m_asShown->isChecked()) m_chosen->setChecked(true);
}

QSize GraphImageDialog::imageSize() const {
    if (m_asShown->isChecked()) return m_shownPageSize;
    return {m_width->value(), m_height->value()};
}

void GraphImageDialog::askForFile() {
    // A second OK while the file dialog is open only brings that dialog to the front instead of
    // opening another.
    if (m_fileDialog && m_fileDialog->isVisible()) {
        m_fileDialog->raise();
        return;
    }
    const QString png = Texts::pngImageFilter();
    const QString svg = Texts::svgImageFilter();
    auto* files =
        new QFileDialog(this, Texts::saveGraphImageTitle(), QString(), png + QStringLiteral(";;") + svg);
    m_fileDialog = files;
    files->setObjectName(QStringLiteral("graphImageFileDialog"));
    // The file dialog deletes itself on close, and m_fileDialog then reads null.
    files->setAttribute(Qt::WA_DeleteOnClose);
    files->setOption(QFileDialog::DontUseNativeDialog);
    files->setAcceptMode(QFileDialog::AcceptSave);
    files->setFileMode(QFileDialog::AnyFile);
    files->selectNameFilter(png);
    // The dialog's own overwrite question sees the name with the ending that will be written.
    files->setDefaultSuffix(GraphPageImage::suffixOf(GraphPageImage::Format::Png).mid(1));
    // Switching the filter to SVG changes the appended ending, so the overwrite question checks
    // the file that will actually be written.
    connect(files, &QFileDialog::filterSelected, files, [files, svg](const QString& filter) {
        const auto format = filter == svg ? GraphPageImage::Format::Svg : GraphPageImage::Format::Png;
        files->setDefaultSuffix(GraphPageImage::suffixOf(format).mid(1));
    });
    files->setDirectory(m_folder);
    // An empty proposed name leaves the name field as the dialog sets it.
    if (!m_proposedName.isEmpty()) files->selectFile(m_proposedName);
    // Closed, it goes at the next turn of the event loop; OK asks anew at once.
    connect(files, &QDialog::finished, this, [this] { m_fileDialog = nullptr; });
    connect(files, &QFileDialog::fileSelected, this,
            [this, files](const QString& chosen) { fileChosen(chosen, files->selectedNameFilter()); });
    // open() shows the dialog window-modal and returns at once. fileChosen runs later from the
    // signal.
    files->open();
}

void GraphImageDialog::fileChosen(const QString& chosen, const QString& filter) {
    // A deleted view or an empty choice leaves the dialog open with nothing saved.
    if (!m_view || chosen.isEmpty()) return;
    const auto filterFormat =
        filter == Texts::svgImageFilter() ? GraphPageImage::Format::Svg : GraphPageImage::Format::Png;
    // A name without ".png" or ".svg" gets the ending of the selected filter. An existing ending
    // of either kind decides the format through formatOf.
    const QString path = GraphPageImage::pathFor(chosen, filterFormat);
    // An empty size: the graphs at the sizes they are shown.
    const QSize size = m_asShown->isChecked() ? QSize() : imageSize();
    QString reason;
    if (!m_view->saveGraphPage(path, GraphPageImage::formatOf(path, filterFormat), size, &reason)) {
        showFailure(reason);
        return;
    }
    emit saved(path);
    // Only a successful save closes the dialog, after saved has been emitted.
    accept();
}

void GraphImageDialog::showFailure(const QString& reason) {
    // The box is opened without blocking and deletes itself when closed. m_failure follows it
    // through its QPointer.
    auto* box = new QMessageBox(QMessageBox::Warning, Texts::saveGraphImageTitle(), Texts::imageNotSaved(),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("graphImageFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->button(QMessageBox::Ok)->setText(Texts::ok());
    // The informative text appears only when there is a reason to show.
    if (!reason.isEmpty()) box->setInformativeText(reason);
    m_failure = box;
    box->open();
}

} // namespace talix
