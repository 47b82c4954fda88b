/*
 * Builds the result box text, numbering the lines NO.1, NO.2 and so on in the order add is called.
 */
#include "SnapshotReport.h"

void SnapshotReport::add(const QString& result)
{
    ++m_count;
    m_text += QStringLiteral("NO.%1 ").arg(m_count);
    if (result == QLatin1String("errno"))
        m_text += tr("保存失败!!\n");
    else if (result == QLatin1String("null"))
        m_text += tr("未进入摄像头模式!!\n");
    else
        m_text += result + QLatin1Char('\n');
}
