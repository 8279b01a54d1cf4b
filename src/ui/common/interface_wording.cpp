#include "ui/common/interface_wording.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

namespace talix {

namespace {

// The toolkit's Japanese translation lives as a child of the application object while the
// Japanese wording is in force.
constexpr char kToolkitTranslatorName[] = "japaneseToolkitTexts";

void translateToolkit(bool japanese) {
    auto* current =
        qApp->findChild<QTranslator*>(QLatin1StringView(kToolkitTranslatorName), Qt::FindDirectChildrenOnly);
    if (!japanese) {
        if (current != nullptr) {
            QCoreApplication::removeTranslator(current);
            delete current;
        }
        return;
    }
    if (current != nullptr) return;
    auto* translator = new QTranslator(qApp);
    translator->setObjectName(QLatin1StringView(kToolkitTranslatorName));
    // Without the translation installed, the toolkit keeps its English texts.
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

} // namespace

void applyInterfaceWording(Wording wording) {
    const bool changed = Texts::currentWording() != wording;
    Texts::setWording(wording);
    translateToolkit(wording == Wording::Japanese);
    if (!changed) return;
    // Every window at once, each widget passing the event on to its children.
    QEvent event(QEvent::LanguageChange);
    for (QWidget* window : QApplication::topLevelWidgets())
        QCoreApplication::sendEvent(window, &event);
}

} // namespace talix
