/*
 * Defines the logging category that every camera library message is written under.
 */
#include "CameraLog.h"

Q_LOGGING_CATEGORY(lcCamera, "pz.camera")
