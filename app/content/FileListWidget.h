#pragma once
#include <QListWidget>
#include <QVector>

// The thumbnail list; always the arrow cursor over it.
//
// A live widget per item costs the view on every layout, scroll and paint
// (it walks all of them), so items get their widget only when their row
// comes into the viewport or within one row of it: the list asks for it by
// widgetWanted(). A widget once made stays with its item.
class FileListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit FileListWidget(QWidget *parent = nullptr);

    // Rows in the viewport or within one row of it that have no widget yet.
    QVector<int> rowsWantingWidgets() const;
    // Asks now for the widgets those rows want.
    void requestWidgets();
    // The last row lies below the viewport: rows added now are out of sight.
    bool endBelowView() const;

signals:
    // Row `row` is near the viewport and has no widget: give it one now
    // (setItemWidget); rows must not be added or taken meanwhile.
    void widgetWanted(int row);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    // The view calls the overrides above in the middle of its own work
    // (laying out, walking its widgets), where adding a widget is unsafe;
    // the request runs from the event loop instead, still before the next
    // paint (updates are posted at low priority).
    void requestWidgetsLater();

    bool m_requestPosted = false;
};
