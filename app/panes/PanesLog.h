#pragma once
// Log lines of the camera panes, the scan window and the crop box.
// QT_LOGGING_RULES="pz.panes.debug=false" silences them.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPanes)
