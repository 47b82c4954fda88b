#pragma once
// What the build brand changes in the recorder. PZ_BRAND_DULMAR comes from the
// build (pz_brand).
#ifndef PZ_BRAND_DULMAR
#define PZ_BRAND_DULMAR 0
#endif

namespace RecorderBrand {
constexpr bool isDulmar() { return PZ_BRAND_DULMAR != 0; }

inline const char *semaphoreKey() { return isDulmar() ? "dulmarrecord4003" : "varnelrecord4003"; }
inline const char *sharedMemoryKey() { return isDulmar() ? "dulmarrecord40031" : "varnelrecord40031"; }

// Brand colour of the overlays, as a style sheet colour.
inline const char *colour() { return isDulmar() ? "rgb(0, 170, 0)" : "rgb(0, 170, 255)"; }
inline const char *countdownStyle() { return isDulmar() ? "color: rgb(0,170,0);" : "color: rgb(0,170,255);"; }
// Selector buttons (normal, hover).
inline const char *buttonImage()
{
    return isDulmar() ? ":/image/menu/cs_surebtn.png" : ":/image/varnel_image/cs_surebtn.png";
}
inline const char *buttonHoverImage()
{
    return isDulmar() ? ":/image/menu/cs_surebtn_down.png" : ":/image/varnel_image/cs_surebtn_down.png";
}
// Folder of the control bar's button images.
inline const char *barImageFolder() { return isDulmar() ? ":/image/record" : ":/image/varnel_image"; }
inline const char *windowIcon()
{
    return isDulmar() ? ":/image/icon/Dulmar_tio_logo_8.png" : ":/image/client/Pellix_Wireless_icon.png";
}
} // namespace RecorderBrand
