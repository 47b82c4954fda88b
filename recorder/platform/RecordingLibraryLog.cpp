/*
 * Defines the logging category lcRecordingLibrary, which the header declares, under the name
 * "pz.recorder.library".
 */
#include "platform/RecordingLibraryLog.h"

Q_LOGGING_CATEGORY(lcRecordingLibrary, "pz.recorder.library")
