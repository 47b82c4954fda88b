#pragma once
#include <QLoggingCategory>

// Log lines of the file manager, its thumbnails and the media player.
Q_DECLARE_LOGGING_CATEGORY(lcContent)
