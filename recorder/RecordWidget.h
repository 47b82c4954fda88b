/*
 * Declares the region selector's widget: handlers for mouse presses, moves, releases and resizes,
 * slots for the full-screen, start and cancel buttons, and the record_start and record_cancel
 * signals. The widget keeps its full-screen state in an OverlayGeometry::FullScreenState, so that
 * state holds both the flag and the geometry to return to. The integer sizes below are kept per
 * widget instead of being constants.
 */
#pragma once
// The region selector: a translucent frame the user moves and resizes over one
// monitor, then a thin frame around the area being recorded.
#include "logic/OverlayGeometry.h"

#include <QWidget>

namespace Ui {
class RecordWidget;
}
namespace platform {
class CompositorWatch;
}

class RecordWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RecordWidget(QWidget *parent = nullptr);
    ~RecordWidget() override;

    void adaptSize(double s);
    void setSelectingStyle();
    void setRecordingStyle();
    void showStopTip(bool on);

    bool selecting() const { return m_selecting; }
    // Reads the flag inside m_full; true between a toggle into full screen and the next toggle
    // out.
    bool fullScreenFlag() const { return m_full.full; }
    int edgeMargin() const { return m_edgeMargin; }
    int borderWidth() const { return m_borderWidth; }

signals:
    void record_start();
    void record_cancel();

public slots:
    void on_fullBtn_clicked();
    void on_startBtn_clicked();
    void on_cancelBtn_clicked();
    void trchange(QString language);
    void slot_show_stop_tip(bool isshow);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateSizeLabel();
    void applyButtonFonts(int pixelSize);
    QRect screenRect() const;
    void updateInputMask();
    QRegion frameRegion(int width) const;
    QRegion decorationRegion() const;

    Ui::RecordWidget *ui;
    platform::CompositorWatch *m_compositor;
    QPoint m_last;
    bool m_pressed = false;
    int m_zone = 0;
    bool m_selecting = true;
    bool m_recordingLook = false;
    // Same state OverlayGeometry::toggleFullScreen updates: saved is the geometry before going
    // full screen.
    OverlayGeometry::FullScreenState m_full;
    int m_buttonFontSize = 12;
    int m_buttonWidth = 100;
    int m_buttonHeight = 30;
    int m_cornerSize = 10;
    int m_edgeMargin = 10;
    // Equals OverlayGeometry::borderWidth(1.0), which is never below 1.
    int m_borderWidth = 2;
    int m_tipFontSize = 15;
    QString m_fontFamily = QStringLiteral("黑体");
};
