#pragma once

#include "settings/SettingsHost.h"

#include <QStringList>

// Records what the settings dialog asks of the main window.
class FakeHost : public SettingsHost
{
public:
    SettingsValues values;
    QStringList calls;
    // Languages seen by each read_saveset, to check what the passes saw.
    QStringList languagesAtRead;

    SettingsValues settings_values() const override { return values; }
    void set_settings_values(const SettingsValues &v) override { values = v; }
    void write_saveset() override { calls << "write"; }
    void read_saveset() override
    {
        calls << "read";
        languagesAtRead << values.language;
    }
    void load_translations() override { calls << "translate:" + values.language; }
};
