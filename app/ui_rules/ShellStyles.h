#pragma once
#include <QString>

#include "ui_rules/ScreenScale.h"

// Style sheets of the main window's toolbar, built for one screen scale and
// the build brand.
class ShellStyles
{
public:
    // Resolution list (also used by the device chooser's box): minimum width,
    // drop-down width, list minimum width in em and item height, in design pixels.
    static QString comboBoxStyle(const ScreenScale& scale, double minWidth = 100, double dropDownWidth = 20,
                                 double listMinWidthEm = 5, double itemHeight = 25);
    static QString zoomSliderStyle(const ScreenScale& scale);
    // Toolbar button with caption under the image: normal, "_over" on hover
    // and the brand's "_down" image when pressed.
    static QString toolbarButtonStyle(const QString& image);
    // Title-bar buttons: ":/image/filemgr/<image>.png" with its variants.
    static QString titleButtonStyle(const QString& image);
    static QString lockButtonStyle(bool frozen);
};
