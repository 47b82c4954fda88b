// Shows the menu and the two dialogs as the main window would, in one language,
// and saves screenshots for a look by eye:
//   app_settings_shots <out dir> <Chinese|English> [catalogue.qm]
#include "FakeHost.h"
#include "settings/systemSet.h"
#include "settings/teamInfo.h"
#include "AppPaths.h"
#include "shell/myMenu.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTranslator>

namespace {

// Waits so the widgets finish painting, then grabs that rectangle of the whole primary screen
// (window id 0) rather than one widget, so the margin around the widget is included.
void shoot(const QString &file, const QRect &area)
{
    QTest::qWait(300);
    QScreen *s = QGuiApplication::primaryScreen();
    s->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Without an output folder and a language there is nothing to do. Exit code 2 tells bad usage
    // apart from 1, a window that never appeared.
    if (argc < 3)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString language = QString::fromLocal8Bit(argv[2]);
    QTranslator tr;
    // The catalogue is optional; if it is missing or fails to load, the untranslated source texts
    // are shown.
    if (argc > 3 && tr.load(QString::fromLocal8Bit(argv[3])))
        app.installTranslator(&tr);
    QDir().mkpath(out);

    const QRect g = QGuiApplication::primaryScreen()->geometry();
    // Sizes are laid out for a 1920-pixel-wide screen. For example, a 1366-wide screen gives a
    // scale of about 0.711, so the buttons become 85 x 28.
    const double scale = g.width() / 1920.0;
    QWidget main;
    main.setObjectName("main");
    main.setStyleSheet("#main{background-color: rgb(90, 90, 90);}");
    main.setGeometry(g);
    FakeHost host;
    host.values.language = language;
    host.values.openfilepath = AppPaths::defaultLibraryLocation();
    systemSet settings(&main, &host);
    teamInfo about(&main);
    myMenu menu(&main);
    menu.set_dialogs(&settings, &about);
    for (QObject *o : std::initializer_list<QObject *>{&settings, &about, &menu})
        QMetaObject::invokeMethod(o, "trchange", Q_ARG(QString, language));
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        return 1;

    const int bw = int(120 * scale), bh = int(40 * scale);
    menu.adaptSize(scale);
    // The menu is five button rows tall and sits 10 pixels in from the right edge. The y
    // expression places its bottom about one button height above the screen's bottom.
    menu.setGeometry(g.width() - bw - 10, g.height() - bh / 2 - bh / 2 - 5 * bh, bw, 5 * bh);
    menu.show();
    menu.raise();
    shoot(out + "/menu.png", menu.geometry().adjusted(-40, -40, 40, 40));

    menu.findChild<QPushButton *>("sys_setup")->click();
    shoot(out + "/settings.png", settings.geometry().adjusted(-20, -20, 20, 20));
    // The settings dialog is closed so it does not cover the about shot. The menu is shown again
    // because clicking an entry hides it.
    settings.close();

    menu.show();
    menu.findChild<QPushButton *>("teaminfo")->click();
    shoot(out + "/about.png", about.geometry().adjusted(-20, -20, 20, 20));
    return 0;
}
