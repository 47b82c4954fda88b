#include "panes/PanesLog.h"

// Defines the panes' logging category under the name pz.panes for the declaration in PanesLog.h.
Q_LOGGING_CATEGORY(lcPanes, "pz.panes")
