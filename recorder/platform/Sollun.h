#pragma once
// The recording library the recorder program drives: records a region of one
// monitor into an MP4 file (H.264) at a chosen output size.
//
// All calls are made on the GUI thread. Capture and encoding run on worker
// threads; sig_record_error may be emitted from there, so receivers connected with the default (automatic) connection get them on
// their own thread. sig_record_started is emitted on this object's thread, and
// the first picture is taken after its receivers there have returned.
#include <QObject>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

#if defined(SOLLUN_RECORDER_LIBRARY)
#define SOLLUN_EXPORT Q_DECL_EXPORT
#else
#define SOLLUN_EXPORT Q_DECL_IMPORT
#endif

class RecordingSession;

class SOLLUN_EXPORT Sollun : public QObject
{
    Q_OBJECT
public:
    // Error kinds carried by sig_record_error.
    enum ErrorType {
        ErrorBusy = 1,        // start while a recording runs
        ErrorArguments = 2,   // region or monitor unusable
        ErrorUnsupported = 3, // window system we cannot capture (Wayland)
        ErrorCapture = 4,     // screen grab could not be opened or failed
        ErrorEncoder = 5,     // encoder or file could not be opened or written
    };

    struct Stats {
        std::int64_t captured = 0; // frames taken from the screen while running
        std::int64_t encoded = 0;  // frames written to the file
        std::int64_t dropped = 0;  // frames dropped because encoding lagged
    };

    explicit Sollun(QObject *parent = nullptr);
    ~Sollun() override;

    // rect is relative to the top-left corner of `monitor`. width x height is
    // the size of the video (0 or less: the region's size). audio_device and
    // flag are accepted for interface compatibility; no audio is recorded.
    // Returns false when the recording could not even be launched; the outcome
    // arrives as sig_record_started or sig_record_error either way.
    bool start(QRect rect, QString file, QString audio_device, int width, int height, bool flag,
               int monitor);
    // Scratch folder of the library. Nothing is kept there.
    void SetDataPath(QString path);
    void pause();
    void resume();
    // Ends the recording and finishes the file; true when a playable file was
    // saved. Blocks until the workers are done.
    bool stop();

    bool isRecording() const;
    Stats stats() const;

public slots:
    void slot_record_return_info(QString err_info);

signals:
    void sig_record_return_info(QString error_info);
    void sig_record_started();
    void sig_record_stopped();
    void sig_record_error(int type, QString err);

private:
    QString m_dataPath;
    std::unique_ptr<RecordingSession> m_session;
    Stats m_lastStats;
};
