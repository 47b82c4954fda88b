#pragma once
// Closes the message boxes the recorder shows (they are modal and would block
// the test) and remembers their title and text.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

class ModalCloser : public QObject
{
public:
    ModalCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                titles << box->windowTitle();
                texts << box->text();
                box->accept();
            }
        });
        m_timer.start(50);
    }
    QStringList titles;
    QStringList texts;

private:
    QTimer m_timer;
};
