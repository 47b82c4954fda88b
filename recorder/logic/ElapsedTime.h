#pragma once
#include <QString>

// The control bar's clock text: hh:mm:ss, each part at least two digits;
// hours of 100 and more are written in full.
namespace ElapsedTime {
QString text(int seconds);
}
