#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

#ifdef PZ_SANITIZED
// SDL and the GL driver it loads (and unloads at exit) keep a few allocations
// for the process lifetime, which the leak checker cannot attribute; leak
// checking stays on for the suites without a window, which own all their memory.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}
#endif

namespace {
// The camera library logs every frame size, camera object and snapshot; keep
// test output to warnings unless asked.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    fprintf(stderr, "%s\n", qPrintable(message));
}
} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing tests at build time needs no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("PZ_TEST_VERBOSE"))
        qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
