#include <QApplication>
#include <QFont>

#include "Brand.h"
#include "shell/MainWindow.h"
#include "SingleInstance.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The windows ask for the family "黑体"; on this system the CJK font
    // installed for it is WenQuanYi Zen Hei.
    QFont::insertSubstitution(QStringLiteral("黑体"), QStringLiteral("WenQuanYi Zen Hei"));

    // Never deleted before the window is gone: holds the instance segment.
    SingleInstance instance(QString::fromLatin1(Brand::semaphoreKey()), QString::fromLatin1(Brand::sharedMemoryKey()));
    if (!instance.acquire())
        return 0;

    MainWindow window;
    window.show();
    return app.exec();
}
