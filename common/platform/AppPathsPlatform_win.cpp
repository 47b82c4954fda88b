/*
 * Builds the roaming folder from the home folder's last path component.
 */
#include "AppPathsPlatform.h"

#include <QDir>

QString AppPathsPlatform::userDataRoot()
{
    return QStringLiteral("C:/Users/") + QDir::home().dirName() + QStringLiteral("/AppData/Roaming");
}
