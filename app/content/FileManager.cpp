#include "FileManager.h"

FileManager::FileManager(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(tr("内容管理"));
}

void FileManager::set_filemanager_sysset(QString, QString, QString, QString openfilepath, QString language)
{
    m_openfilepath = openfilepath;
    m_language = language;
}

void FileManager::trchange(QString language)
{
    m_language = language;
    setWindowTitle(tr("内容管理"));
}
