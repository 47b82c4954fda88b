#pragma once
#include <QCoreApplication>
#include <QString>

// The text of the snapshot result box: one line per pane asked, numbered by
// its place in the order of asking.
class SnapshotReport
{
    Q_DECLARE_TR_FUNCTIONS(SnapshotReport)
public:
    // result: a saved path, "null" (camera not running) or "errno" (failed).
    void add(const QString& result);
    QString text() const { return m_text; }
    static QString title() { return tr("保存结果"); }

private:
    QString m_text;
    int m_count = 0;
};
