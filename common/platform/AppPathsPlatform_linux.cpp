/*
 * Per-user root from Qt's writable generic data location.
 */
#include "AppPathsPlatform.h"

#include <QStandardPaths>

QString AppPathsPlatform::userDataRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
