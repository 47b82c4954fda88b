/*
 * Defines the logging category the header declares, named pz.content.
 */
#include "ContentLog.h"

Q_LOGGING_CATEGORY(lcContent, "pz.content")
