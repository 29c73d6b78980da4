// The floor of the start-up benchmark: a bare Qt Widgets window, shown as
// the program shows its main window (maximised, as large as the screen),
// with the same mark on stderr once it is shown.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare window"));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    QCoreApplication::processEvents();
    if (qEnvironmentVariableIsSet("MIRTHEL_MARK_SHOWN")) {
        std::fputs("mirthel: main window shown\n", stderr);
        std::fflush(stderr);
    }
    return app.exec();
}
