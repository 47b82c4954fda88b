#pragma once
// Log lines of the recording library ("pz.recorder.library"); the recorder's
// windows log as "pz.recorder", so QT_LOGGING_RULES="pz.recorder*=false"
// silences both.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRecordingLibrary)
