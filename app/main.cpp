#include <clocale>

#include <QApplication>

#include "app/main_window.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Numbers in files, links and readouts never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("Spiralmonger"));
    QApplication::setApplicationName(QStringLiteral("Spiralmonger"));
    spiral::MainWindow window;
    window.show();
    return app.exec();
}
