/*
 * Recording control bar. It owns the region selector and the countdown as separate top-level
 * windows and the Sollun library as a child object. setupUi connects the on_pauseBtn_clicked and
 * on_stopBtn_clicked slots to the form's buttons by name. MainWidget feeds the bar its parameters
 * through record_file_arameters and trchange, and quits the program when record_delete arrives.
 */
#pragma once
// The recording control bar: builds the target file, runs the countdown,
// drives the recording library, shows the elapsed time, pauses, resumes and
// stops, and reports the result.
#include <QRect>
#include <QWidget>

class QTimer;
class CountdownWidget;
class RecordWidget;
class Sollun;

namespace Ui {
class RecordCtrl;
}

class RecordCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit RecordCtrl(QWidget *parent = nullptr);
    ~RecordCtrl() override;

    RecordWidget *regionSelector() const { return m_selector; }
    CountdownWidget *countdown() const { return m_countdown; }
    Sollun *library() const { return m_library; }
    QString savedFile() const { return m_savedFile; }
    QString tempFolder() const { return m_tempFolder; }
    int elapsedSeconds() const { return m_elapsed; }
    bool isPaused() const { return m_paused; }

    void adaptGeometry();

signals:
    // Emitted when a recording has been saved or has failed, on cancel and on a library error;
    // MainWidget connects it to quitting the program.
    void record_delete();
    // True once the library has started and the clock runs, false after a stop.
    void record_status(bool recording);
    void sig_show_stop_tip(bool show);

public slots:
    void on_pauseBtn_clicked();
    void on_stopBtn_clicked();
    void handleTimeout();
    void Sleep(int msec);
    void trchange(QString language);
    void record_ready_start();
    void record_cancel();
    void record_file_arameters(QString openfilepath, QString namingmode, QString namingsuffix, QString videoformat,
                               QString videodefinition, QString language);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void startRecord(const QRect &region, int monitor, const QString &path);
    void onLibraryStarted();
    void onLibraryError(int type, const QString &err);
    void setPauseImages(bool recording);
    void cleanTempFolder();
    int screenNumber() const;

    Ui::RecordCtrl *ui;
    QTimer *m_timer = nullptr;
    RecordWidget *m_selector = nullptr;
    CountdownWidget *m_countdown = nullptr;
    Sollun *m_library = nullptr;
    // Base sizes for a 1920-wide screen, scaled by adaptGeometry to the width of the bar's screen.
    int m_fontSize = 12;
    int m_barWidth = 180;
    int m_barHeight = 40;
    int m_buttonSize = 35;
    // Timestamps taken after the countdown, after the start call and on the started signal, used
    // only for the log.
    qint64 m_t0 = 0;
    qint64 m_t1 = 0;
    qint64 m_t2 = 0;
    // Index of the screen the bar was last laid out for; -1 until the first paint.
    int m_lastScreen = -1;
    bool m_paused = false;
    QString m_namingmode, m_namingsuffix, m_videoformat, m_videodefinition, m_openfilepath, m_language;
    QString m_savedFile;
    QString m_tempFolder;
    int m_elapsed = 0;
    QString m_fontFamily = QStringLiteral("黑体");
    // Set by a successful stop so that handleTimeout no longer counts.
    bool m_stopped = false;
};
