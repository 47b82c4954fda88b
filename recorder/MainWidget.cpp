/*
 * Hidden main object of the recorder. The constructor reads the settings and installs the
 * translators, quitting at once when no output path is set. open_recorder then builds the control
 * bar on the chosen screen, passes it the language and recording parameters, and places the
 * countdown and the region selector on that screen scaled to its width.
 */
#include "MainWidget.h"

#include "CountdownWidget.h"
#include "RecordCtrl.h"
#include "RecordWidget.h"
#include "logic/RecorderSettings.h"

#include <QApplication>
#include "LogCategories.h"
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

MainWidget::MainWidget(const QString &settingsFile, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget"));
    resize(800, 600);
    m_settings = RecorderSettings::read(settingsFile);
    loadTranslations();
    if (m_settings.openfilepath.isEmpty()) {
        QMessageBox::information(nullptr, tr("提示"), tr("Errno..."), QMessageBox::Ok);
        m_quitting = true;
        QCoreApplication::exit(0);
        close();
        // The queued quit still ends the program once the event loop runs, even though the exit
        // call above came before the loop was started.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
}

MainWidget::~MainWidget()
{
    delete m_bar;
}

void MainWidget::loadTranslations()
{
    const QString folder = QCoreApplication::applicationDirPath();
    // The list must hold at least two entries: the application file first, then Qt's own file; an
    // empty entry skips that translator.
    const QStringList files = RecorderSettings::translationFiles(m_settings.language);
    delete m_appTranslator;
    delete m_qtTranslator;
    m_appTranslator = new QTranslator(this);
    m_qtTranslator = new QTranslator(this);
    if (!files.at(0).isEmpty() && m_appTranslator->load(folder + files.at(0)))
        QCoreApplication::installTranslator(m_appTranslator);
    if (!files.at(1).isEmpty() && m_qtTranslator->load(folder + files.at(1)))
        QCoreApplication::installTranslator(m_qtTranslator);
    // When called from the constructor nothing is connected yet, so the bar gets the language from
    // the emit in open_recorder instead.
    emit send_tr(m_settings.language);
}

void MainWidget::open_recorder()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // A screen number that is not a number reads as 0, and out-of-range values clamp to the first
    // or last screen.
    const int n = qBound(0, m_settings.currentscreennum.toInt(), screens.size() - 1);
    const QRect S = screens.at(n)->geometry();
    // Sizes are designed for a 1920-wide screen; a 2560-wide screen gives s ≈ 1.33.
    const double s = S.width() / 1920.0;

    m_bar = new RecordCtrl();
    m_bar->move(S.x(), S.y());
    m_bar->show();
    connect(this, &MainWidget::send_tr, m_bar, &RecordCtrl::trchange);
    connect(this, &MainWidget::send_record_sysset, m_bar, &RecordCtrl::record_file_arameters);
    connect(m_bar, &RecordCtrl::sig_show_stop_tip, m_bar->regionSelector(), &RecordWidget::slot_show_stop_tip);
    // Once a recording is over (saved or failed) nothing can be done in the
    // recorder any more; ending it removes the overlays and frees the
    // single-instance lock for the next recording.
    connect(m_bar, &RecordCtrl::record_delete, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    // The connections above have to exist before these emits, or the bar would never receive the
    // language and file parameters.
    emit send_tr(m_settings.language);
    emit send_record_sysset(m_settings.openfilepath, m_settings.namingmode, m_settings.namingsuffix,
                            m_settings.videoformat, m_settings.videodefinition, m_settings.language);
    // The bar stays hidden until the library reports that recording has started.
    m_bar->hide();

    CountdownWidget *countdown = m_bar->countdown();
    countdown->setGeometry(S);
    countdown->adaptSize(s);

    RecordWidget *selector = m_bar->regionSelector();
    selector->show();
    // The selector starts centred at half size: on a 1920x1080 screen at the origin it opens at
    // (480, 270, 960, 540).
    selector->setGeometry(S.x() + S.width() / 4, S.y() + S.height() / 4, S.width() / 2, S.height() / 2);
    selector->adaptSize(s);
}
