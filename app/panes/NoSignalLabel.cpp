/*
 * Builds the no-signal label: styled from the brand's image folder, native so it stays above the
 * camera surface, sized by adaptSize and hidden until show_on_top.
 */
#include "panes/NoSignalLabel.h"

#include "Brand.h"

NoSignalLabel::NoSignalLabel(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("label"));
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setStyleSheet(QStringLiteral("QLabel{border-image: url(%1client_viewtip4.png);color: rgb(255, 255, 255);}")
                      .arg(QLatin1String(Brand::isDulmar() ? ":/image/client/" : ":/image/varnel_image/")));
    apply_texts();
    adaptSize(1.0);
    hide();
}

void NoSignalLabel::apply_texts()
{
    setText(tr("暂无信号"));
}

void NoSignalLabel::set_font_family(const QString &family)
{
    m_font_family = family;
    QFont f = font();
    f.setFamily(family);
    setFont(f);
}

void NoSignalLabel::adaptSize(double s)
{
    setGeometry(x(), y(), int(180 * s), int(40 * s));
    // A new font is built from the stored family, so a family set earlier survives a resize. The
    // pixel size never drops below 1.
    QFont f(m_font_family);
    f.setPixelSize(qMax(1, int(14 * s)));
    setFont(f);
}

void NoSignalLabel::show_on_top()
{
    show();
    // Raising after show puts it above sibling widgets such as the camera surface.
    raise();
}
