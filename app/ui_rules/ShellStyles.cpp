/*
 * Builds style sheet strings for the toolbar. Numbers pass through ScreenScale::css, so they carry
 * the scale but are not rounded. Colours and the pressed-image directory come from Brand, so one
 * build's look is fixed by its brand. The title-bar and lock styles take no scale and use only
 * fixed image paths.
 */
#include "ui_rules/ShellStyles.h"

#include "Brand.h"

QString ShellStyles::comboBoxStyle(const ScreenScale& s, double minWidth, double dropDownWidth, double listMinWidthEm,
                                   double itemHeight)
{
    // %2 fills both the drop-down width and the arrow's width and height. %3 is scaled like a
    // pixel value although it is written in em, so a factor of 0.5 gives min-width:2.5em. The two
    // item colours fill %5 and %6.
    return QStringLiteral(
               "QComboBox{border:2px solid #f3f3f3;background-color:white;border-radius:3px;min-width:%1px;"
               "padding-left:4px;color:black;}"
               "QComboBox:disabled{color:#9a9a9a;}"
               "QComboBox::drop-down{subcontrol-origin:padding;subcontrol-position:center right;width:%2px;border:none;}"
               "QComboBox::down-arrow{border-image:url(:/image/client/client_comboxchoose.png);width:%2px;height:%2px;}"
               "QComboBox QAbstractItemView{min-width:%3em;background-color:white;outline:0px;border:1px solid #f3f3f3;}"
               "QComboBox QAbstractItemView::item{height:%4px;color:black;}"
               "QComboBox QAbstractItemView::item:hover{background-color:%5;color:white;}"
               "QComboBox QAbstractItemView::item:selected{background-color:%6;color:white;}")
        .arg(s.css(minWidth), s.css(dropDownWidth), s.css(listMinWidthEm), s.css(itemHeight),
             QLatin1String(Brand::listHoverColour()), QLatin1String(Brand::listSelectedColour()));
}

QString ShellStyles::zoomSliderStyle(const ScreenScale& s)
{
    // The multi-argument arg fills %1 to %8 in order, and both %8 places take the slider fill
    // colour. At factor 1 the handle is 18 by 30 with margin "-10px -4px -10px -4px". The groove's
    // left and right insets of 5px stay unscaled.
    return QStringLiteral(
               "QSlider::groove:horizontal{border:1px solid #999999;height:%1px;left: 5px; right: 5px;}"
               "QSlider::handle:horizontal{border-image:url(:/image/client/status_thumb.png);border:none;"
               "width:%2px;height:%3px;margin:-%4px -%5px -%6px -%7px;}"
               "QSlider::add-page:horizontal{background:qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #bcbcbc, "
               "stop:1 #bcbcbc);}"
               "QSlider::sub-page:horizontal{background:qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %8, stop:1 %8);}")
        .arg(s.css(5), s.css(18), s.css(30), s.css(10), s.css(4), s.css(10), s.css(4),
             QLatin1String(Brand::sliderFillColour()));
}

QString ShellStyles::toolbarButtonStyle(const QString& image)
{
    // %2 is joined directly before "<image>_down.png", so the brand's directory text must supply
    // its own trailing separator. The normal and hover images always come from :/image/client.
    return QStringLiteral("QPushButton{border-image: url(:/image/client/%1.png);text-align:bottom;}"
                          "QPushButton:hover{border-image: url(:/image/client/%1_over.png);}"
                          "QPushButton:pressed{border-image: url(%2%1_down.png);}")
        .arg(image, QLatin1String(Brand::pressedImageDir()));
}

QString ShellStyles::titleButtonStyle(const QString& image)
{
    return QStringLiteral("QPushButton{border-image: url(:/image/filemgr/%1.png);}"
                          "QPushButton:hover{border-image: url(:/image/filemgr/%1_over.png);}"
                          "QPushButton:pressed{border-image: url(:/image/filemgr/%1_down.png);}")
        .arg(image);
}

QString ShellStyles::lockButtonStyle(bool frozen)
{
    // The isDulmar brand switches between two separate lock images by state, each with its own
    // hover and pressed variants.
    if (Brand::isDulmar()) {
        const QString image = frozen ? QStringLiteral("status_lockbtn_down") : QStringLiteral("status_unlockbtn");
        return QStringLiteral("QPushButton{border-image: url(:/image/client/%1.png);text-align:bottom;}"
                              "QPushButton:hover{border-image: url(:/image/client/%1_over.png);}"
                              "QPushButton:pressed{border-image: url(:/image/client/%1_down.png);}")
            .arg(image);
    }
    // When frozen, the snowflake_down image shows both at rest and on hover, and pressing shows
    // the plain snowflake.
    if (frozen)
        return QStringLiteral("QPushButton{border-image: url(:/image/varnel_image/snowflake_down.png);text-align:bottom;}"
                              "QPushButton:hover{border-image: url(:/image/varnel_image/snowflake_down.png);}"
                              "QPushButton:pressed{border-image: url(:/image/client/snowflake.png);}");
    // When not frozen it is the reverse: pressing shows the frozen snowflake_down image.
    return QStringLiteral("QPushButton{border-image: url(:/image/client/snowflake.png);text-align:bottom;}"
                          "QPushButton:hover{border-image: url(:/image/client/snowflake_over.png);}"
                          "QPushButton:pressed{border-image: url(:/image/varnel_image/snowflake_down.png);}");
}
