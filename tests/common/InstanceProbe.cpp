// Takes the single-instance guard with the keys given on the command line.
// Prints "first" and waits to be killed, or prints "second" and exits 3.
#include "SingleInstance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    SingleInstance guard(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (!guard.acquire()) {
        std::puts("second");
        return 3;
    }
    std::puts("first");
    std::fflush(stdout);
    return app.exec();
}
