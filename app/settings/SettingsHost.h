#pragma once

#include "SaveSettings.h"

// What the settings dialog needs from the window that owns the settings (the
// main window): the ten values and the three operations that persist and apply
// them. Kept as an interface so the dialog's confirm flow can be tested alone.
class SettingsHost
{
public:
    virtual ~SettingsHost() = default;

    virtual SettingsValues settings_values() const = 0;
    virtual void set_settings_values(const SettingsValues &values) = 0;

    virtual void write_saveset() = 0;
    virtual void read_saveset() = 0;
    virtual void load_translations() = 0;
};
