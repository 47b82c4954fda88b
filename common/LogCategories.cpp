/*
 * Defines each component's logging category under its pz.* name for qCDebug output.
 */
#include "LogCategories.h"

Q_LOGGING_CATEGORY(lcShell, "pz.shell")
Q_LOGGING_CATEGORY(lcAnnotation, "pz.annotation")
Q_LOGGING_CATEGORY(lcContent, "pz.content")
Q_LOGGING_CATEGORY(lcSettings, "pz.settings")
Q_LOGGING_CATEGORY(lcRecorder, "pz.recorder")
Q_LOGGING_CATEGORY(lcCommon, "pz.common")
