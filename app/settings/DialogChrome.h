#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

// The look the settings and about dialogs share: a frameless, window-modal
// panel with a dashed title bar, a close button and the brand's confirm button.
class DialogChrome
{
public:
    // Frameless translucent window-modal dialog; title bar and close button styled.
    static void setUp(QWidget *dialog, QWidget *titleBar, QAbstractButton *closeButton);
    // Lets the style sheet's rounded panel show on a plain widget (call from paintEvent).
    static void paintPanel(QWidget *dialog);
    // Confirm button images of the build brand.
    static QString confirmButtonStyle();
    // Width of the dialog's screen against the design width; 1.0 without a screen.
    static double screenScaleOf(const QWidget *dialog);

    static QString chineseFontFamily();
    static QString englishFontFamily();
    // Font family for a language setting ("Chinese"/"English"); empty for others.
    static QString fontFamilyFor(const QString &language);
};
