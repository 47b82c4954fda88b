/*
 * Drives one recording from start to end. The selector's record_start leads to record_ready_start,
 * which builds the target path and the region relative to the selector's screen, then startRecord
 * runs the countdown and asks Sollun to start. Sollun's started signal shows the bar, starts the
 * one-second clock and switches the selector to its recording look; its error signal reports the
 * failure and ends the recorder. Stopping, cancelling and errors all end with record_delete.
 */
#include "RecordCtrl.h"

#include "CountdownWidget.h"
#include "EventWait.h"
#include "RecordWidget.h"
#include "RecorderBrand.h"
#include "logic/ElapsedTime.h"
#include "FramelessChrome.h"
#include "logic/OverlayGeometry.h"
#include "logic/RecordTarget.h"
#include "logic/TempFolderCleaner.h"
#include "logic/VideoDefinition.h"
#include "platform/Sollun.h"
#include "ui_RecordCtrl.h"

#include <QDateTime>
#include "LogCategories.h"
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace {
qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString buttonStyle(const QString &name)
{
    const QString dir = QLatin1String(RecorderBrand::barImageFolder());
    // For the name "record_stop" this uses record_stop.png, record_stop_over.png and
    // record_stop_down.png from the bar image folder.
    return QStringLiteral("QPushButton{border-image: url(%1/%2.png);}"
                          "QPushButton:hover{border-image: url(%1/%2_over.png); border-width: 2px;}"
                          "QPushButton:pressed{border-image: url(%1/%2_down.png); border-width: 0px;}")
        .arg(dir, name);
}
} // namespace

RecordCtrl::RecordCtrl(QWidget *parent) : QWidget(parent), ui(new Ui::RecordCtrl)
{
    setWindowFlags(Qt::WindowFlags(0x40813));
    setAttribute(Qt::WA_TranslucentBackground);
    ui->setupUi(this);
    // The whole bar drags it; it never leaves its screen.
    auto* chrome = new FramelessChrome(this, FramelessGeometry::kUnlimitedMove);
    chrome->addDragBar(this);
    chrome->setResizable(false);
    chrome->setKeepInsideScreen(true);
    chrome->setDoubleClickMaximises(false);
    // The bar starts out showing the play image; startRecord switches it to the pause image.
    setPauseImages(false);
    ui->stopBtn->setStyleSheet(buttonStyle(QStringLiteral("record_stop")));

    m_library = new Sollun(this);
    connect(m_library, &Sollun::sig_record_started, this, &RecordCtrl::onLibraryStarted);
    // A stop reported by the library stops the elapsed-time clock.
    connect(m_library, &Sollun::sig_record_stopped, this, [this] { m_timer->stop(); });
    connect(m_library, &Sollun::sig_record_error, this, &RecordCtrl::onLibraryError);

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &RecordCtrl::handleTimeout);
    // The selector and countdown have no parent and are separate top-level windows, which is why
    // the destructor deletes them itself.
    m_selector = new RecordWidget();
    m_countdown = new CountdownWidget();
    connect(m_selector, &RecordWidget::record_start, this, &RecordCtrl::record_ready_start);
    connect(m_selector, &RecordWidget::record_cancel, this, &RecordCtrl::record_cancel);
}

RecordCtrl::~RecordCtrl()
{
    delete m_selector;
    delete m_countdown;
    delete ui;
}

void RecordCtrl::setPauseImages(bool recording)
{
    ui->pauseBtn->setStyleSheet(buttonStyle(recording ? QStringLiteral("record_pause") : QStringLiteral("record_play")));
}

void RecordCtrl::record_file_arameters(QString openfilepath, QString namingmode, QString namingsuffix,
                                       QString videoformat, QString videodefinition, QString language)
{
    m_openfilepath = openfilepath;
    m_namingmode = namingmode;
    m_namingsuffix = namingsuffix;
    m_videoformat = videoformat;
    m_videodefinition = videodefinition;
    m_language = language;
}

int RecordCtrl::screenNumber() const
{
    return QGuiApplication::screens().indexOf(screen());
}

void RecordCtrl::record_ready_start()
{
    m_countdown->show();
    const QString folder = RecordTarget::videoFolder(m_openfilepath, m_language);
    m_tempFolder = RecordTarget::tempFolder(m_openfilepath);
    const QString path = RecordTarget::filePath(folder, m_namingmode, m_namingsuffix, m_videoformat);
    const QScreen *sc = m_selector->screen();
    const QList<QScreen *> screens = QGuiApplication::screens();
    // indexOf gives -1 for an unknown screen; startRecord is passed at least 0.
    const int monitor = sc ? screens.indexOf(const_cast<QScreen *>(sc)) : 0;
    // The region is in the selector's screen coordinates: a screen at (1920, 0) and a selector at
    // (2400, 270) give (480, 270).
    const QRect region = sc ? m_selector->geometry().translated(-sc->geometry().topLeft()) : m_selector->geometry();
    startRecord(region, qMax(0, monitor), path);
}

void RecordCtrl::cleanTempFolder()
{
    if (m_tempFolder.isEmpty())
        qCDebug(lcRecorder) << "录像保存文件路径为空";
    else if (!QFileInfo(m_tempFolder).isDir())
        qCDebug(lcRecorder) << "录像保存文件路径不存在";
    // The missing-folder cases are only logged; the database entries are removed in every case.
    TempFolderCleaner::removeDbEntries(m_tempFolder);
}

void RecordCtrl::startRecord(const QRect &region, int monitor, const QString &path)
{
    // Blocks here for about three seconds while events keep being served.
    m_countdown->runCountdown();
    // m_t0 is taken after the countdown and m_t1 after the start call; onLibraryStarted logs how
    // long the start call and the wait for the started signal took.
    m_t0 = nowMs();
    qCDebug(lcRecorder) << "start1";
    qCDebug(lcRecorder) << "rect" << region.x() << region.y() << region.width() << region.height();
    qCDebug(lcRecorder) << "curMonitor" << monitor;
    qCDebug(lcRecorder) << "filePathName:" << path;
    const VideoDefinition def = VideoDefinition::parse(m_videodefinition);
    qCDebug(lcRecorder) << "record size:" << def.widthText << def.heightText;
    qCDebug(lcRecorder) << "save_data_path" << m_tempFolder;
    if (!m_tempFolder.isEmpty() && !QFileInfo(m_tempFolder).isDir() && !QDir().mkpath(m_tempFolder))
        qCDebug(lcRecorder) << "创建失败";
    cleanTempFolder();
    qCDebug(lcRecorder) << "filesavedir" << m_tempFolder;
    m_library->SetDataPath(m_tempFolder);
    // Without the selector-monitor option the recording is fixed to 1920x1080 on monitor 0, and
    // the region and the parsed size are ignored.
    if (def.useSelectorMonitor) {
        qCDebug(lcRecorder) << "dakai!!!";
        m_library->start(region, path, QString(), def.width, def.height, true, monitor);
    } else {
        m_library->start(region, path, QString(), 1920, 1080, true, 0);
    }
    m_t1 = nowMs();
    // Stored before the library reports anything, so the stop message shows this path.
    m_savedFile = path;
    qCDebug(lcRecorder) << "start2";
    ui->label_statu->setText(tr("正在录制"));
    setPauseImages(true);
}

void RecordCtrl::onLibraryStarted()
{
    m_t2 = nowMs();
    qCDebug(lcRecorder) << "录像开始" << (m_t2 - m_t1) << (m_t1 - m_t0);
    show();
    m_countdown->hide();
    // The library takes its first picture when this returns. Until then the
    // countdown must be gone from the screen: serve events while waiting, so
    // the hide reaches the display and the windows beneath repaint (a blocked
    // thread would leave "开始录制" on the first frames).
    Sleep(100);
    // A stop or an error handled during the wait leaves the library not recording; the clock and
    // the recording look are then skipped.
    if (!m_library->isRecording()) // stopped or failed while waiting
        return;
    m_timer->start(1000);
    // The selector shrinks to its frame line, and its mask lets the area inside show and take
    // clicks for what lies below.
    m_selector->setRecordingStyle();
    m_selector->repaint();
    m_selector->show();
    emit record_status(true);
}

void RecordCtrl::onLibraryError(int, const QString &err)
{
    qCDebug(lcRecorder) << "record failed for :: " << err;
    // The full-screen countdown stays on top and would hide the message.
    m_countdown->hide();
    // record_delete is emitted after the message box closes, and the recorder quits through
    // MainWidget's queued connection.
    QMessageBox::critical(nullptr, tr("开始录制"), err, QMessageBox::Ok);
    emit record_delete();
}

void RecordCtrl::handleTimeout()
{
    // After a successful stop, ticks that are still queued no longer change the shown time.
    if (m_stopped)
        return;
    // The count is in seconds; it doesn't advance while paused because the timer is stopped then.
    ++m_elapsed;
    ui->label_time->setText(ElapsedTime::text(m_elapsed));
}

void RecordCtrl::Sleep(int msec)
{
    EventWait::wait(msec);
}

void RecordCtrl::on_pauseBtn_clicked()
{
    // The image shows the action the next click will take: play while paused, pause while
    // recording.
    if (!m_paused) {
        setPauseImages(false);
        m_paused = true;
        m_library->pause();
        m_timer->stop();
        ui->label_statu->setText(tr("暂停录制"));
    } else {
        setPauseImages(true);
        m_paused = false;
        m_library->resume();
        m_timer->start(1000);
        ui->label_statu->setText(tr("正在录制"));
    }
}

void RecordCtrl::on_stopBtn_clicked()
{
    // The stop tip is shown and events are served before the stop call, which may block, so the
    // tip can be seen meanwhile.
    m_selector->showStopTip(true);
    m_selector->update();
    Sleep(100);
    const bool ok = m_library->stop();
    m_selector->showStopTip(false);
    m_selector->update();
    Sleep(100);
    qCDebug(lcRecorder) << "已经录制完成了！！！！！！！！！！！！！！！！！！！！！！！！";
    m_timer->stop();
    if (ok) {
        // Only a successful stop sets m_stopped; after a failed one the clock is stopped but not
        // frozen.
        m_stopped = true;
        QMessageBox::about(nullptr, tr("保存结果"), m_savedFile);
    } else {
        QMessageBox::about(nullptr, tr("保存结果"), tr("视频录制失败！请重新录制"));
    }
    // The temporary folder is cleaned whether the save worked or not.
    cleanTempFolder();
    emit record_status(false);
    emit record_delete();
}

void RecordCtrl::record_cancel()
{
    emit record_delete();
}

void RecordCtrl::trchange(QString language)
{
    // retranslateUi puts back the texts from the form, so the status text is set again below from
    // the paused state.
    ui->retranslateUi(this);
    if (language == QLatin1String("Chinese") || language == QLatin1String("English")) {
        m_fontFamily = language == QLatin1String("Chinese") ? QStringLiteral("黑体") : QStringLiteral("Arial");
        // Only the two known languages change the font and lay out the bar again.
        adaptGeometry();
    }
    m_language = language;
    ui->label_statu->setText(m_paused ? tr("暂停录制") : tr("正在录制"));
}

void RecordCtrl::adaptGeometry()
{
    const QScreen *sc = screen();
    if (!sc)
        return;
    const QRect r = sc->geometry();
    const double s = r.width() / 1920.0;
    QFont f(m_fontFamily);
    f.setPixelSize(qMax(1, OverlayGeometry::scaled(m_fontSize, s)));
    ui->label_statu->setFont(f);
    ui->label_time->setFont(f);
    // Example on a 1920x1080 screen at the origin (s = 1): x = 1920 - 180 * 1.5 = 1650 and y = 216
    // * 4 = 864, with size 180x40.
    const int x = static_cast<int>(r.width() - m_barWidth * s * 1.5 + r.x());
    const int y = r.y() + (r.height() / 5) * 4;
    setGeometry(x, y, OverlayGeometry::scaled(m_barWidth, s), OverlayGeometry::scaled(m_barHeight, s));
    const int b = OverlayGeometry::scaled(m_buttonSize, s);
    ui->pauseBtn->setMaximumSize(b, b);
    ui->stopBtn->setMaximumSize(b, b);
}

void RecordCtrl::paintEvent(QPaintEvent *event)
{
    const int n = screenNumber();
    // m_lastScreen starts at -1, so the first paint always lays out the bar; later it only does so
    // when the bar moves to another screen.
    if (n != m_lastScreen) {
        qCDebug(lcRecorder) << "跨屏行为------------------------";
        m_lastScreen = n;
        adaptGeometry();
    }
    QWidget::paintEvent(event);
}
