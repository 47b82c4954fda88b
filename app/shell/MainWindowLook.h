#pragma once
#include <QList>

namespace Ui {
class MainWindow;
}
class QPushButton;
class QWidget;

// The brand's and the toolbar's looks on the main window's form.
namespace MainWindowLook {
// Window flags, size policies, alignments and mouse tracking the form lacks.
void prepare_form(QWidget* window, Ui::MainWindow* ui);
// Icon, title bar colours, logo and title text styles.
void apply_brand(QWidget* window, Ui::MainWindow* ui);
// `toolbar` in toolbar order; the freeze button keeps its own look.
void apply_toolbar_styles(Ui::MainWindow* ui, const QList<QPushButton*>& toolbar);
void set_maximise_look(Ui::MainWindow* ui, bool maximised);
// Device choice and freeze only in the single view, the layout chooser only in compare mode.
void show_mode_buttons(Ui::MainWindow* ui, bool compareMode);
} // namespace MainWindowLook
