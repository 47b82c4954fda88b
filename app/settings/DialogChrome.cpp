/*
 * Static helpers that give the settings and about dialogs one look: window flags and title-bar and
 * close-button styles set once, a paint hook that draws the style sheet's panel, the brand's
 * confirm-button images, a screen scale factor and font families per language. No state is kept
 * between calls; each helper works only on the widget it is handed.
 */
#include "settings/DialogChrome.h"
#include "ui_rules/LanguageFont.h"

#include "Brand.h"
#include "ui_rules/ScreenScale.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

void DialogChrome::setUp(QWidget *dialog, QWidget *titleBar, QAbstractButton *closeButton)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setWindowModality(Qt::WindowModal);
    // With a translucent background nothing of the panel shows unless paintPanel draws it, so the
    // dialog's paintEvent has to call it.
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    // An ID selector built from the title bar's objectName keeps the dashed border off its child
    // widgets.
    titleBar->setStyleSheet(QStringLiteral("#%1{border-bottom: 2px dashed rgb(213, 213, 213);}")
                                .arg(titleBar->objectName()));
    closeButton->setStyleSheet(QStringLiteral("QPushButton{border-image: url(:/image/menu/cs_close.png);}"
                                              "QPushButton:pressed{border-image: url(:/image/menu/cs_close_down.png);}"));
}

void DialogChrome::paintPanel(QWidget *dialog)
{
    QStyleOption opt;
    opt.initFrom(dialog);
    QPainter p(dialog);
    dialog->style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, dialog);
}

QString DialogChrome::confirmButtonStyle()
{
    // Dulmar builds take the images from client/, all others from varnel_image/; %1 fills the same
    // folder into all three rules.
    const QString dir = QString::fromLatin1(Brand::isDulmar() ? ":/image/client/" : ":/image/varnel_image/");
    return QStringLiteral("QPushButton{border-image: url(%1status_confirmbtn.png);color: white;}"
                          "QPushButton:hover{border-image: url(%1status_confirmbtn_over.png);}"
                          "QPushButton:pressed{border-image: url(%1status_confirmbtn_down.png);}")
        .arg(dir);
}

double DialogChrome::screenScaleOf(const QWidget *dialog)
{
    // The screen under the dialog's centre is used first, so a dialog on a second monitor scales
    // by that monitor; otherwise the widget's own screen, and 1.0 when there is none. A screen
    // exactly kDesignWidth wide gives 1.0.
    QScreen *s = QGuiApplication::screenAt(dialog->geometry().center());
    if (!s)
        s = dialog->screen();
    return s ? s->geometry().width() / ScreenScale::kDesignWidth : 1.0;
}

QString DialogChrome::chineseFontFamily()
{
    return QStringLiteral("黑体");
}

QString DialogChrome::englishFontFamily()
{
    return QStringLiteral("Arial");
}

QString DialogChrome::fontFamilyFor(const QString &language)
{
    return LanguageFont::familyFor(language);
}
