#pragma once
// The "videodefinition" setting ("1280*720"): width and height joined by an
// asterisk, and what the recorder hands to the recording library for it.
#include <QString>

struct VideoDefinition {
    QString widthText;  // before the first "*" (whole text when there is none)
    QString heightText; // after the last "*" (whole text when there is none)
    int width = 1920;
    int height = 1080;
    // False when a part is empty: the library then gets 1920 x 1080 on monitor 0
    // instead of the selector's monitor.
    bool useSelectorMonitor = false;

    static VideoDefinition parse(const QString &text);
};
