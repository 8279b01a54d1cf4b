// Start-up of the application.
#include "core/app_settings.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(talix::AppName());
    QMainWindow window;
    window.setWindowTitle(talix::AppTitle());
    window.resize(1024, 720);
    window.show();
    return QApplication::exec();
}
