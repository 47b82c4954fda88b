#include "MediaBackend.h"

#include "ContentLog.h"

#include <QAudioDeviceInfo>

namespace platform {

void prepareMediaPlayback()
{
    static const char kSink[] = "QT_GSTREAMER_PLAYBIN_AUDIOSINK";
    if (qEnvironmentVariableIsSet(kSink))
        return;
    if (QAudioDeviceInfo::availableDevices(QAudio::AudioOutput).isEmpty()) {
        qCDebug(lcContent) << "no sound output: audio is discarded";
        qputenv(kSink, "fakesink");
    }
}

} // namespace platform
