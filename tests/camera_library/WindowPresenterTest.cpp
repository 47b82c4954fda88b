// The shared buffers pictures drawn on the CPU take to the window: they take
// turns, keep what was drawn into them, show only the area sent, and a
// window destroyed under them costs a bounded wait, not a hang.
#include "DisplayWindow.h"
#include "platform/WindowPresenter.h"

#include <gtest/gtest.h>

namespace {
void fill(const WindowPresenter::Canvas &c, const QRect &r, QRgb colour)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::fill_n(reinterpret_cast<uint32_t *>(c.pixels + ptrdiff_t(y) * c.pitch) + r.x(), r.width(), colour);
}

bool shows(const DisplayWindow &window, const QPoint &at, QRgb colour)
{
    return waitUntil([&] { return (window.grab().pixel(at) & 0xffffff) == (colour & 0xffffff); }, 3000);
}
} // namespace

TEST(WindowPresenter, BuffersTakeTurnsKeepTheirPixelsAndShowTheAreaSent)
{
    DisplayWindow window(320, 240);
    const std::unique_ptr<WindowPresenter> presenter = WindowPresenter::open(window.handle());
    ASSERT_NE(presenter, nullptr) << "the X server offers shared memory in the test namespace";
    const QSize size(320, 240);

    const WindowPresenter::Canvas first = presenter->canvas(size);
    ASSERT_NE(first.pixels, nullptr);
    EXPECT_TRUE(first.fresh);
    EXPECT_GE(first.pitch, 320 * 4);
    fill(first, QRect(QPoint(), size), 0xffff0000);
    ASSERT_TRUE(presenter->present(QRect(QPoint(), size)));
    EXPECT_TRUE(shows(window, QPoint(300, 200), 0xffff0000));

    const WindowPresenter::Canvas second = presenter->canvas(size);
    ASSERT_NE(second.pixels, nullptr);
    EXPECT_NE(second.index, first.index);
    EXPECT_NE(second.pixels, first.pixels);
    fill(second, QRect(QPoint(), size), 0xff0000ff);
    ASSERT_TRUE(presenter->present(QRect(0, 0, 160, 240))); // the left half only
    EXPECT_TRUE(shows(window, QPoint(20, 20), 0xff0000ff));
    EXPECT_TRUE(shows(window, QPoint(300, 200), 0xffff0000)) << "the right half was not sent";

    const WindowPresenter::Canvas again = presenter->canvas(size);
    EXPECT_EQ(again.index, first.index);
    EXPECT_FALSE(again.fresh);
    EXPECT_EQ(reinterpret_cast<const uint32_t *>(again.pixels)[0] & 0xffffff, 0xff0000u) << "kept its picture";

    const WindowPresenter::Canvas resized = presenter->canvas(QSize(200, 100));
    EXPECT_TRUE(resized.fresh);
    EXPECT_EQ(resized.size, QSize(200, 100));
}

TEST(WindowPresenter, AWindowDestroyedUnderItDoesNotHang)
{
    auto window = std::make_unique<DisplayWindow>(160, 120);
    const std::unique_ptr<WindowPresenter> presenter = WindowPresenter::open(window->handle());
    ASSERT_NE(presenter, nullptr);
    for (int i = 0; i < 2; ++i) {
        const WindowPresenter::Canvas c = presenter->canvas(QSize(160, 120));
        ASSERT_NE(c.pixels, nullptr);
        presenter->present(QRect(0, 0, 160, 120));
    }
    window.reset();
    spin(100);
    // Both buffers were sent to a window that is gone: each is given back.
    for (int i = 0; i < 3; ++i) {
        const WindowPresenter::Canvas c = presenter->canvas(QSize(160, 120));
        if (c.pixels)
            presenter->present(QRect(0, 0, 160, 120));
    }
    SUCCEED();
}
