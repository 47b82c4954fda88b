#pragma once

#include <QList>
#include <QString>

struct STRUCT_IMAGE_DATA;

// What QWifiImage needs from one kind of camera. QWifiImage picks the source
// for the camera type once and forwards to it.
//
// Threads: everything on the owning thread, except currentImage, isConnected
// and isStopped, which any caller thread may use.
class CameraSource
{
public:
    virtual ~CameraSource() = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    // True when the source pauses in place; false when the caller is to stop
    // or start it instead.
    virtual bool pause(bool paused) { (void)paused; return false; }
    // False while a missing picture is on purpose (paused), so the no-image
    // check stays quiet.
    virtual bool watchesPicture() const { return true; }
    virtual bool isConnected() const = 0;
    virtual bool isStopped() const = 0;
    // The result get_current_image returns.
    virtual bool currentImage(STRUCT_IMAGE_DATA *record) = 0;
    // Refills names when the source can list its sizes; leaves them otherwise.
    virtual void refreshResolutions(QList<QString> *names) = 0;
    virtual bool setResolution(int width, int height) = 0;
    virtual void autoFocus(bool stayOn) = 0;
};

// How a source reaches its QWifiImage: the signals it emits and the id it was given.
class SourceHost
{
public:
    virtual ~SourceHost() = default;
    // Any thread.
    virtual void announceSize(int width, int height) = 0;
    // Owning thread.
    virtual void reportError(const QString &message) = 0;
    virtual QString deviceId() const = 0;
};
