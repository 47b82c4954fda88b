#pragma once
// Everything the build brand switches, in one place. The brand is fixed at
// compile time (PZ_BRAND_DULMAR is set to 1 by the build for a Dulmar build);
// nothing is read from files or settings.

#ifndef PZ_BRAND_DULMAR
#define PZ_BRAND_DULMAR 0
#endif

namespace Brand {

constexpr bool isDulmar() { return PZ_BRAND_DULMAR != 0; }

// Single-instance keys of the main program.
inline const char* semaphoreKey() { return isDulmar() ? "dulmar1" : "znhwwm3"; }
inline const char* sharedMemoryKey() { return isDulmar() ? "dulmar11" : "iexzto37"; }

// Both programs must reach the same settings file, so this word does not follow the brand.
inline const char* settingsFolderWord() { return "Varnel"; }

inline const char* windowIcon()
{
    return isDulmar() ? ":/image/icon/Dulmar_tio_logo_8.png" : ":/image/client/Pellix_Wireless_icon.png";
}

// Product title; passed through tr() by the windows that show it.
inline const char* productTitle()
{
    return isDulmar() ? "Dulmar智慧课堂互动教学系统(二合一版)" : "Varnel智慧课堂互动教学系统(二合一版)";
}

inline const char* logoStyle()
{
    return isDulmar() ? "border-image: url(:/image/filemgr/titlelogo.png);"
                      : "border-image: url(:/image/client/Pellix_Wireless_icon.png);";
}

inline const char* titleBarStyle()
{
    return isDulmar() ? "#widgettop{border-image: url(:/image/filemgr/titlebg.png);}"
                      : "#widgettop{border-image: url(:/image/varnel_image/titlebg.png);}";
}

inline const char* titleTextStyle()
{
    return isDulmar() ? "border-image: url(:/image/filemgr/title_titlebg.png);color: white;"
                      : "border-image: url(:/image/varnel_image/title_titlebg.png);color: white;";
}

inline int logoDesignWidth() { return isDulmar() ? 40 : 45; }
inline int logoDesignHeight() { return isDulmar() ? 30 : 40; }

// Folder of the pressed-state images of buttons ("..._down.png").
inline const char* pressedImageDir() { return isDulmar() ? ":/image/client/" : ":/image/varnel_image/"; }

// Accent colours of lists and sliders.
inline const char* listHoverColour() { return isDulmar() ? "lightgreen" : "rgb(3, 137, 255)"; }
inline const char* listSelectedColour() { return isDulmar() ? "lightgreen" : "rgb(3, 130, 250)"; }
inline const char* sliderFillColour() { return isDulmar() ? "#00aa00" : "#008cd2"; }

inline const char* aboutVersionText() { return isDulmar() ? "v4.0.2.2 20211117" : "V4.1 20220408"; }

} // namespace Brand
