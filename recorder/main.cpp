/*
 * Starts the recorder: sets the brand's window icon and builds the main widget on the settings
 * file. It opens the recorder only when the single-instance test passes; otherwise it shows a
 * notice and exits with 0.
 */
#include "MainWidget.h"
#include "RecorderBrand.h"

#include "AppPaths.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(QString::fromLatin1(RecorderBrand::windowIcon())));
    // Built before the single-instance test, so a second start shows its
    // messages too.
    MainWidget mainWidget(AppPaths::settingsFile());
    SingleInstance instance(QString::fromLatin1(RecorderBrand::semaphoreKey()),
                            QString::fromLatin1(RecorderBrand::sharedMemoryKey()));
    if (!instance.acquire()) {
        QMessageBox::information(nullptr, MainWidget::tr("提示"), MainWidget::tr("程序运行中！"), QMessageBox::Ok);
        return 0;
    }
    mainWidget.open_recorder();
    return app.exec();
}
