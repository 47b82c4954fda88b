#pragma once
// The main window of this process with camsim playing the wireless camera at
// its address, a scratch home, and helpers to drive the scan window like a
// teacher: open it from a compare pane, draw a box, press "拍照", read what
// the main window reported and what it wrote.
#include "AppPaths.h"
#include "CamSim.h"
#include "EventLoopWait.h"
#include "TestPicture.h"
#include "panes/CapturingWidget.h"
#include "panes/GLWidget.h"
#include "panes/PaneCamera.h"
#include "panes/TPGLWidget.h"
#include "panes/takePicture.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

namespace scan {

inline bool camera_address_on_loopback()
{
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces())
        for (const QNetworkAddressEntry &e : i.addressEntries())
            if ((i.flags() & QNetworkInterface::IsLoopBack) && e.ip().toString() == QLatin1String("192.168.10.123"))
                return true;
    return false;
}

// Closes the main window's blocking result box and keeps its text.
class ResultBoxCatcher : public QObject
{
public:
    ResultBoxCatcher()
    {
        m_timer.setInterval(30);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && box->objectName() != QLatin1String("scanHint")) {
                texts << box->text();
                box->done(0);
            }
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

class Session
{
public:
    explicit Session(QSize camera = QSize(1920, 1080), const QString &language = QStringLiteral("English"),
                     const QString &format = QStringLiteral("png"))
    {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        QDir().mkpath(AppPaths::settingsFolder());
        QFile f(AppPaths::settingsFile());
        f.open(QIODevice::WriteOnly);
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters>\n"
                "<pictureformat>" + format.toUtf8() + "</pictureformat>\n<namingmode>suffix</namingmode>\n"
                "<namingsuffix>Scan</namingsuffix>\n<language>" + language.toUtf8() + "</language>\n</Parameters>\n");
        f.close();
        CamSim::Options o;
        o.size = camera;
        o.fps = 10;
        o.quality = 95;
        o.cache = 4;
        // The simulator answers on a thread of its own, as the camera does:
        // the camera library waits for some answers without returning to the
        // event loop.
        sim = new CamSim(o);
        sim->moveToThread(&sim_thread);
        QObject::connect(&sim_thread, &QThread::finished, sim, &QObject::deleteLater);
        sim_thread.start();
        QMetaObject::invokeMethod(sim, [this] { QString why; listening = sim->listen(&why); },
                                  Qt::BlockingQueuedConnection);
        window = std::make_unique<MainWindow>();
        window->show();
        waitUntil([&] { return window->isVisible(); }, 5000);
        window->on_comstudybtn_clicked();  // compare mode, two panes
        spin(200);
    }

    ~Session()
    {
        window.reset();
        sim_thread.quit();
        sim_thread.wait();
    }

    int clients() const
    {
        int n = 0;
        QMetaObject::invokeMethod(sim, [&] { n = sim->clientCount(); }, Qt::BlockingQueuedConnection);
        return n;
    }

    QString image_folder() const { return AppPaths::defaultLibraryLocation() + "/Library/Image"; }
    QStringList pictures() const { return QDir(image_folder()).entryList(QDir::Files, QDir::Name); }

    takePicture *scan() const { return window->findChild<takePicture *>(); }

    // "扫描拍照" of compare pane n, then the window's live picture.
    takePicture *open_scan(int n = 1)
    {
        window->pane(n)->findChild<QPushButton *>("pane_photographbtn")->click();
        takePicture *w = scan();
        if (!w)
            return nullptr;
        const bool live = waitUntil([&] {
            PaneCamera *c = w->pane()->camera_controller();
            return c->has_signal() && c->image_size() == sim->frameSize() && !w->pane()->current_image().isNull();
        }, 15000);
        spin(300);  // the fit reaches the library and a frame is drawn
        return live ? w : nullptr;
    }

    // A drag over the scan pane in crop mode, in global coordinates.
    void drag_box(takePicture *w, QPoint from, QPoint to)
    {
        TPGLWidget *p = w->pane();
        QTest::mousePress(p, Qt::LeftButton, Qt::NoModifier, p->mapFromGlobal(from));
        QMouseEvent move(QEvent::MouseMove, p->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p, &move);
        QTest::mouseRelease(p, Qt::LeftButton, Qt::NoModifier, p->mapFromGlobal(to));
        spin(100);
    }

    // Presses "拍照"; returns what the main window reported (empty: nothing).
    QString capture(takePicture *w)
    {
        ResultBoxCatcher catcher;
        w->findChild<QPushButton *>("photographbtn")->click();
        waitUntil([&] { return !catcher.texts.isEmpty(); }, 3000);
        return catcher.texts.value(0);
    }

    QTemporaryDir home;
    QThread sim_thread;
    CamSim *sim = nullptr;
    std::unique_ptr<MainWindow> window;
    bool listening = false;
};

// Mean absolute difference per channel, over every third pixel.
inline double difference(const QImage &picture, const QImage &expected)
{
    const QImage got = picture.convertToFormat(QImage::Format_RGB32);
    const QImage want = expected.convertToFormat(QImage::Format_RGB32);
    if (got.size() != want.size() || got.isNull())
        return 1e9;
    double sum = 0;
    int n = 0;
    for (int y = 0; y < got.height(); y += 3)
        for (int x = 0; x < got.width(); x += 3, ++n) {
            const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    return sum / (3.0 * n);
}

// The simulator's frame the picture shows (its counter read from it).
inline QImage simulator_frame(const QImage &picture)
{
    const int counter = TestPicture::decodeCounter(picture, picture.rect());
    return counter < 0 ? QImage() : TestPicture::render(picture.width(), picture.height(), quint32(counter));
}

} // namespace scan
