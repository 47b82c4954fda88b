#pragma once
#include <QLoggingCategory>

// One category per component, so QT_LOGGING_RULES can silence or enable each,
// e.g. QT_LOGGING_RULES="pz.shell.debug=false". The panes' category (pz.panes)
// is app/panes/PanesLog.h.
Q_DECLARE_LOGGING_CATEGORY(lcShell)      // pz.shell: main window, start-up, menu
Q_DECLARE_LOGGING_CATEGORY(lcAnnotation) // pz.annotation: canvas and its toolbar
Q_DECLARE_LOGGING_CATEGORY(lcContent)    // pz.content: file manager, media panes
Q_DECLARE_LOGGING_CATEGORY(lcSettings)   // pz.settings: settings and about dialogs, settings files
Q_DECLARE_LOGGING_CATEGORY(lcRecorder)   // pz.recorder: the recorder program
Q_DECLARE_LOGGING_CATEGORY(lcCommon)     // pz.common: paths, single instance
