#include "MediaBackend.h"

#include "LogCategories.h"

#include <QAudioDeviceInfo>
#include <QX11Info>

#include <X11/Xlib.h>
#include <X11/extensions/Xvlib.h>

namespace platform {

namespace {

void setDefault(const char *name, const char *value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

bool displayOffersXVideo()
{
    if (!QX11Info::isPlatformX11() || !QX11Info::display())
        return false;
    // The extension alone is not enough (Xvfb has it with no adaptor).
    unsigned int adaptors = 0;
    XvAdaptorInfo *info = nullptr;
    if (XvQueryAdaptors(QX11Info::display(), QX11Info::appRootWindow(), &adaptors, &info) != Success)
        return false;
    if (info)
        XvFreeAdaptorInfo(info);
    return adaptors > 0;
}

// No element has this name, so the video widget gets no overlay sink and
// paints the frames itself.
const char kNoOverlaySink[] = "pz-frames-painted-by-widget";

} // namespace

void prepareMediaPlayback()
{
    // Left to itself, GStreamer tries every overlay sink each time a player is
    // made, the DRM one included, which probes for display hardware for
    // seconds where there is no XVideo (virtual and remote displays). XVideo
    // or nothing: without it the video widget paints the frames itself (the
    // XVideo sink exists wherever its package is installed, but cannot start
    // on a display without the extension).
    const char *sink = displayOffersXVideo() ? "xvimagesink" : kNoOverlaySink;
    setDefault("QT_GSTREAMER_WINDOW_VIDEOSINK", sink);
    setDefault("QT_GSTREAMER_WIDGET_VIDEOSINK", sink);
    static const char kSink[] = "QT_GSTREAMER_PLAYBIN_AUDIOSINK";
    if (qEnvironmentVariableIsSet(kSink))
        return;
    if (QAudioDeviceInfo::availableDevices(QAudio::AudioOutput).isEmpty()) {
        qCDebug(lcContent) << "no sound output: audio is discarded";
        qputenv(kSink, "fakesink");
    }
}

} // namespace platform
