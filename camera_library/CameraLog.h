#pragma once

#include <QLoggingCategory>

// Every line the camera library writes goes to this category, so
// QT_LOGGING_RULES="pz.camera.debug=false" silences the library alone.
Q_DECLARE_LOGGING_CATEGORY(lcCamera)
