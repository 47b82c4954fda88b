#pragma once
// The recorder's hidden main object: reads the settings handed over by the
// main program through saveset.xml, loads the translations and opens the
// recording windows.
#include "SaveSettings.h"

#include <QWidget>

class QTranslator;
class RecordCtrl;

class MainWidget : public QWidget
{
    Q_OBJECT
public:
    // settingsFile: the saveset.xml to read (the shared location in the program).
    explicit MainWidget(const QString &settingsFile, QWidget *parent = nullptr);
    ~MainWidget() override;

    void open_recorder();

    const SettingsValues &settings() const { return m_settings; }
    RecordCtrl *controlBar() const { return m_bar; }
    // True when the Library root was missing and the program is quitting.
    bool quitting() const { return m_quitting; }

signals:
    void send_tr(QString language);
    void send_record_sysset(QString openfilepath, QString namingmode, QString namingsuffix, QString videoformat,
                            QString videodefinition, QString language);

private:
    void loadTranslations();

    SettingsValues m_settings;
    RecordCtrl *m_bar = nullptr;
    QTranslator *m_appTranslator = nullptr;
    QTranslator *m_qtTranslator = nullptr;
    bool m_quitting = false;
};
