#include "MediaBackend.h"

#include "LogCategories.h"

#include <QAudioDeviceInfo>

namespace platform {

namespace {

void setDefault(const char *name, const char *value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

} // namespace

void prepareMediaPlayback()
{
    // Left to itself, GStreamer tries every overlay sink each time a player is
    // made, the DRM one included, which probes for display hardware for
    // seconds where there is no XVideo (virtual and remote displays). XVideo
    // or nothing: without it the video widget paints the frames itself.
    setDefault("QT_GSTREAMER_WINDOW_VIDEOSINK", "xvimagesink");
    setDefault("QT_GSTREAMER_WIDGET_VIDEOSINK", "xvimagesink");
    static const char kSink[] = "QT_GSTREAMER_PLAYBIN_AUDIOSINK";
    if (qEnvironmentVariableIsSet(kSink))
        return;
    if (QAudioDeviceInfo::availableDevices(QAudio::AudioOutput).isEmpty()) {
        qCDebug(lcContent) << "no sound output: audio is discarded";
        qputenv(kSink, "fakesink");
    }
}

} // namespace platform
