/*
 * Runs the file-manager window. It builds a tree of Library folders from the settings, shows a
 * chosen folder's files as thumbnails, and deletes, moves or copies them. Opening a folder
 * disables both views and hands the file list to ThumbnailLoader. Thumbnails of the current
 * generation wait in m_pending until the add timer inserts them as blank entries carrying a path
 * and a picture. Item widgets are made only when FileListWidget asks for a row. They report menu
 * actions back through slot_item_action. Folder choice and warnings go through the m_chooseFolder
 * and m_report function members.
 */
#include "FileManager.h"
#include "ui_rules/LanguageFont.h"
#include "ui_filemanager.h"

#include "Brand.h"
#include "LogCategories.h"
#include "FileActions.h"
#include "FolderListing.h"
#include "FramelessChrome.h"
#include "ImageItemWidget.h"
#include "ItemSelection.h"
#include "LibraryTree.h"
#include "ThumbnailLoader.h"
#include "ThumbnailText.h"
#include "platform/DesktopOpener.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QStandardItemModel>
#include <QWindow>

namespace {

QString titleButtonStyle(const QString &name)
{
    // One name fills all three states: "title_minbtn" gives title_minbtn.png,
    // title_minbtn_over.png and title_minbtn_down.png.
    return QStringLiteral("QPushButton{border-image: url(:/image/filemgr/%1.png);}"
                          "QPushButton:hover{border-image: url(:/image/filemgr/%1_over.png);}"
                          "QPushButton:pressed{border-image: url(:/image/filemgr/%1_down.png);}")
        .arg(name);
}

QString chooseFolderWithDialog(QWidget *parent, const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
}

void reportWithMessageBox(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::warning(parent, title, text);
}

// Thumbnails that arrive while the view has room are added within 30 ms.
// Once the rows run past its bottom, new ones are out of sight (the list
// cannot be scrolled while it loads) and larger batches spare the view a
// layout and a repaint per batch.
constexpr int kAddIntervalMs = 30;
constexpr int kAddOutOfSightIntervalMs = 250;

// What an item's widget is made from, kept on the list entry until its row
// comes near the view.
constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kPictureRole = Qt::UserRole + 2;

} // namespace

FileManager::FileManager(QWidget *parent)
    : QWidget(parent), ui(new Ui::FileManager), m_chooseFolder(chooseFolderWithDialog), m_report(reportWithMessageBox)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    setMouseTracking(true);
    setWindowIcon(QIcon(QString::fromLatin1(Brand::windowIcon())));
    // Parented to the tree view, so the model is deleted with it.
    m_model = new QStandardItemModel(ui->treeView_folder);
    ui->treeView_folder->setModel(m_model);
    ui->treeView_folder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->listWidget_file->setViewMode(QListView::IconMode);
    ui->listWidget_file->setMovement(QListView::Static);
    ui->listWidget_file->setResizeMode(QListView::Adjust);
    ui->listWidget_file->setDragEnabled(false);
    // Ticking is kept by each item widget (isTicked), not by the view's selection.
    ui->listWidget_file->setSelectionMode(QAbstractItemView::NoSelection);
    // Moved by its title bar (at most 99 pixels sideways per mouse event),
    // resized at its edges, maximised by a double click on the bar.
    m_chrome = new FramelessChrome(this, FramelessGeometry::kToolWindowMoveLimit);
    m_chrome->addDragBar(ui->widgettop);
    connect(m_chrome, &FramelessChrome::maximisedChanged, this, &FileManager::showMaximised);
    m_loader = new ThumbnailLoader(this);
    connect(m_loader, &ThumbnailLoader::thumbnailReady, this, &FileManager::thumbnailReady);
    connect(m_loader, &ThumbnailLoader::finished, this, &FileManager::loadFinished);
    m_addTimer.setSingleShot(true);
    m_addTimer.setInterval(kAddIntervalMs);
    connect(&m_addTimer, &QTimer::timeout, this, &FileManager::addPendingItems);
    // Item widgets are made only on request, one row at a time, by makeItemWidget.
    connect(ui->listWidget_file, &FileListWidget::widgetWanted, this, &FileManager::makeItemWidget);
    // The label opens its folder itself; this connection only logs.
    connect(ui->label_filepath, &ClickedLabel::Clicked, this, [](ClickedLabel *) { qCDebug(lcContent) << "path"; });
    applyStyles();
    retranslate();
}

FileManager::~FileManager()
{
    // Stops the workers before the items they were meant for go.
    delete m_loader;
    m_loader = nullptr;
    delete ui;
}

// ------------------------------------------------------------------ looks

void FileManager::applyStyles()
{
    ui->widgettop->setStyleSheet(QString::fromLatin1(Brand::titleBarStyle()));
    ui->label_title->setStyleSheet(QString::fromLatin1(Brand::titleTextStyle()));
    ui->label_logo->setStyleSheet(QString::fromLatin1(Brand::logoStyle()));
    ui->label_proname->setStyleSheet(QStringLiteral("color: white;"));
    ui->label_proname->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->title_minbtn->setStyleSheet(titleButtonStyle(QStringLiteral("title_minbtn")));
    ui->title_maxbtn->setStyleSheet(titleButtonStyle(QStringLiteral("title_maxbtn")));
    ui->title_closebtn->setStyleSheet(titleButtonStyle(QStringLiteral("title_closebtn")));
    ui->open_filebtn->setStyleSheet(QStringLiteral("border-image: url(:/image/filemgr/folderpath.png);"));
    ui->showwidget->setStyleSheet(QStringLiteral("#showwidget{border: 1px solid rgb(213, 213, 213);}"));
    ui->widget_path->setStyleSheet(QStringLiteral("#widget_path{background-color: white;}"));
    // A plain QWidget paints a style-sheet background only with this attribute.
    ui->widget_path->setAttribute(Qt::WA_StyledBackground);
    // The list takes its style from the item widget class, so tiles and list match.
    ui->listWidget_file->setStyleSheet(ImageItemWidget::styleSheet());
    ui->label_filepath->setStyleSheet(
        QStringLiteral("QLabel{color: black;background-color: white;}"
                       "QLabel:hover{color: rgb(0, 0, 255);background-color: rgb(235, 235, 235);}"));
}

void FileManager::retranslate()
{
    const QString title = Brand::isDulmar() ? tr("Dulmar文件管理系统") : tr("Varnel文件管理系统");
    setWindowTitle(title);
    ui->label_proname->setText(title);
    ui->label_title->setText(tr("文件管理"));
}

double FileManager::screenScale() const
{
    // Before the window has a handle or a screen, the primary screen stands in.
    const QScreen *s = windowHandle() && windowHandle()->screen() ? windowHandle()->screen()
                                                                   : QGuiApplication::primaryScreen();
    // Sizes are designed for a screen 1920 pixels wide. A 2560 screen gives 1.333, a 1280 screen
    // gives 0.667, and no screen at all gives 1.0.
    return s ? s->geometry().width() / 1920.0 : 1.0;
}

void FileManager::adaptSize()
{
    const double s = screenScale();
    ui->widgettop->setMaximumHeight(int(40 * s));
    ui->label_logo->setFixedSize(int(Brand::logoDesignWidth() * s), int(Brand::logoDesignHeight() * s));
    ui->label_proname->setFixedWidth(int(200 * s));
    ui->label_title->setMinimumWidth(int(350 * s));
    ui->label_title->setMaximumWidth(int(500 * s));
    ui->label_none->setFixedWidth(int(150 * s));
    for (QPushButton *b : {ui->title_minbtn, ui->title_maxbtn, ui->title_closebtn})
        b->setFixedSize(int(35 * s), int(30 * s));
    ui->open_filebtn->setFixedSize(int(35 * s), int(35 * s));
    const struct
    {
        QWidget *w;
        int px;
    } fonts[] = {{ui->label_title, 16}, {ui->label_proname, 15}, {ui->label_filepath, 12}};
    for (const auto &f : fonts) {
        QFont font(m_fontFamily);
        // qMax keeps the pixel size at least 1. For example, 12 px at scale 0.05 would be 0.
        font.setPixelSize(qMax(1, int(f.px * s)));
        f.w->setFont(font);
    }
}

void FileManager::paintEvent(QPaintEvent *event)
{
    const QScreen *s = windowHandle() ? windowHandle()->screen() : nullptr;
    // A window without a handle counts as screen 0.
    const int number = s ? QGuiApplication::screens().indexOf(const_cast<QScreen *>(s)) : 0;
    // Sizes are recomputed on the first paint and whenever the screen index changes. The log line
    // is written only for changes after the first.
    if (number != m_lastScreen) {
        if (m_lastScreen >= 0)
            qCDebug(lcContent) << "跨屏行为------------------------" << number;
        m_lastScreen = number;
        adaptSize();
    }
    QWidget::paintEvent(event);
}

void FileManager::trchange(QString language)
{
    retranslate();
    const QString family = LanguageFont::familyFor(language);
    // With no font family for the language, only the texts change and sizes stay as they are.
    if (family.isEmpty())
        return;
    m_fontFamily = family;
    adaptSize();
}

// ------------------------------------------------------------------ tree

void FileManager::set_filemanager_sysset(QString pictureformat, QString namingmode, QString namingsuffix,
                                         QString openfilepath, QString language)
{
    qCDebug(lcContent) << pictureformat << namingmode << namingsuffix << openfilepath;
    m_language = language;
    // Cleared first, so when no folders come back the tree stays empty and openFolder refuses
    // every path.
    m_model->clear();
    m_rootPath.clear();
    const QVector<LibraryFolder> folders = LibraryTree::folders(openfilepath, language);
    if (folders.isEmpty())
        return;
    const double s = screenScale();
    QFont font(m_fontFamily);
    font.setPixelSize(qMax(1, int(12 * s)));
    const QIcon icon(QStringLiteral(":/image/filemgr/itemicon1.png"));
    ui->treeView_folder->setIconSize(QSize(int(20 * s), int(20 * s)));
    QStandardItem *root = nullptr;
    // Each non-root entry is appended under the last root seen, so the root entry must come before
    // its children.
    for (const LibraryFolder &f : folders) {
        if (!f.root)
            qCDebug(lcContent) << "itemname:" << QFileInfo(f.path).fileName();
        auto *item = new QStandardItem(icon, f.label);
        item->setFont(font);
        item->setEditable(false);
        item->setData(f.path, kFolderRole);
        if (f.root) {
            root = item;
            m_model->appendRow(item);
            m_rootPath = f.path;
        } else {
            root->appendRow(item);
        }
    }
    ui->label_filepath->setText(m_rootPath);
    ui->treeView_folder->setColumnWidth(0, int(300 * s));
    ui->treeView_folder->expandAll();
}

bool FileManager::open_folder_labelled(const QString &label)
{
    // Takes the first item anywhere in the tree whose display text equals the label exactly; with
    // none it returns false.
    const QModelIndexList found =
        m_model->match(m_model->index(0, 0), Qt::DisplayRole, label, 1, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    // Goes through the click handler, so the same Library checks as a user click apply.
    on_treeView_folder_clicked(found.first());
    return true;
}

void FileManager::on_treeView_folder_clicked(const QModelIndex &index)
{
    openFolder(index.data(kFolderRole).toString());
}

// ------------------------------------------------------------------ thumbnails

void FileManager::openFolder(const QString &path)
{
    // Only folders the tree was built from, and nothing outside the Library.
    if (path.isEmpty() || m_rootPath.isEmpty() || !LibraryTree::inside(m_rootPath, path))
        return;
    // Cancels the previous load and empties the list before the new folder's files are read.
    clearItems();
    m_folder = path;
    ui->label_filepath->setText(path);
    m_files = FolderListing::files(path);
    // Both views stay disabled until loadFinished sees the finish of this load's generation.
    ui->listWidget_file->setEnabled(false);
    ui->treeView_folder->setEnabled(false);
    m_loading = true;
    const double s = screenScale();
    const qreal dpr = devicePixelRatioF();
    ui->listWidget_file->setIconSize(QSize(int(100 * s), int(100 * s)));
    ui->listWidget_file->setSpacing(int(30 * s));
    // Pictures are asked for in device pixels: scale 1 at a ratio of 2 requests 200x120 for a
    // 100-pixel tile.
    m_loader->load(m_files, QSize(int(100 * s * dpr), int(60 * s * dpr)));
}

void FileManager::clearItems()
{
    m_loader->cancel();
    m_addTimer.stop();
    // A new folder starts with room in the view, so the short interval comes back.
    m_addTimer.setInterval(kAddIntervalMs);
    m_pending.clear();
    // The view lets go of the item widgets with deleteLater.
    ui->listWidget_file->clear();
    m_files.clear();
    // -1 means no item has been acted on.
    m_actedItem = -1;
}

void FileManager::thumbnailReady(quint64 generation, int index, const QImage &picture)
{
    // Drops pictures from an earlier load's generation or with an index outside the current file
    // list.
    if (generation != m_loader->generation() || index < 0 || index >= m_files.size())
        return;
    qCDebug(lcContent) << "num" << index;
    m_pending.append({index, picture});
    // The single-shot timer starts only when idle, so the first arrival sets the deadline.
    // Pictures at 0, 10 and 25 ms all go in at 30 ms.
    if (!m_addTimer.isActive())
        m_addTimer.start();
}

void FileManager::addPendingItems()
{
    // loadFinished also calls this directly, so a timer still pending is stopped to avoid a
    // second, empty run.
    m_addTimer.stop();
    if (m_pending.isEmpty())
        return;
    FileListWidget *list = ui->listWidget_file;
    const double s = screenScale();
    const QSize tile(int(100 * s), int(100 * s));
    // The whole batch in one insertion: the view lays out once, not per row.
    const int first = list->count();
    QStringList blank;
    blank.reserve(m_pending.size());
    for (int i = 0; i < m_pending.size(); ++i)
        blank << QString();
    list->addItems(blank);
    for (int i = 0; i < m_pending.size(); ++i) {
        QListWidgetItem *entry = list->item(first + i);
        entry->setSizeHint(tile);
        // The pair's first member indexes m_files, so the path matches the picture's file even
        // when pictures arrive out of order.
        entry->setData(kPathRole, m_files.at(m_pending[i].first));
        entry->setData(kPictureRole, m_pending[i].second);
    }
    m_pending.clear();
    // Rows of this batch that are near the view get their widgets straight away.
    list->requestWidgets();
    // Once the last row lies below the view, the slower interval holds until clearItems resets it.
    if (list->endBelowView())
        m_addTimer.setInterval(kAddOutOfSightIntervalMs);
}

void FileManager::makeItemWidget(int row)
{
    QListWidgetItem *entry = ui->listWidget_file->item(row);
    if (!entry)
        return;
    const double s = screenScale();
    const QString path = entry->data(kPathRole).toString();
    QPixmap pixmap;
    // Videos get a fixed icon stretched to 80x70 (scaled) instead of their decoded picture.
    if (FolderListing::isVideo(path))
        pixmap = QPixmap(QStringLiteral(":/image/filemgr/mp4icon.png"))
                     .scaled(int(80 * s), int(70 * s), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    else
        pixmap = QPixmap::fromImage(entry->data(kPictureRole).value<QImage>());
    auto *item = new ImageItemWidget;
    item->adaptSize(s);
    // The shown number is one-based, row + 1; renumber keeps it in step after removals.
    item->setItemContent(QStringLiteral("%1").arg(row + 1), path, pixmap);
    connect(item, &ImageItemWidget::send_action_num, this, &FileManager::slot_item_action);
    connect(item, &ImageItemWidget::send_mouse_pressed, this, &FileManager::slot_item_mouse_pressed);
    connect(item, &ImageItemWidget::send_message, this,
            [this](const QString &text) { m_report(this, tr("提示"), text); });
    // Every item widget hears the manager's press broadcast through lineedit_finish.
    connect(this, &FileManager::send_mouse_pressed, item, &ImageItemWidget::lineedit_finish);
    ui->listWidget_file->setItemWidget(entry, item);
    // The widget holds the picture from now on.
    entry->setData(kPictureRole, QVariant());
}

QString FileManager::pathAt(int row) const
{
    // A widget's path follows its renames.
    if (const ImageItemWidget *item = item_widget(row))
        return item->path();
    const QListWidgetItem *entry = ui->listWidget_file->item(row);
    // Without a widget, the stored path is used; a row past the end gives an empty string.
    return entry ? entry->data(kPathRole).toString() : QString();
}

void FileManager::loadFinished(quint64 generation)
{
    // The finish of a cancelled, older load is ignored.
    if (generation != m_loader->generation())
        return;
    // Flushes what the timer still holds before the views are enabled again.
    addPendingItems();
    qCDebug(lcContent) << "num" << -1;
    m_loading = false;
    ui->listWidget_file->setEnabled(true);
    ui->treeView_folder->setEnabled(true);
    emit send_folder_loaded(m_folder);
}

bool FileManager::is_loading() const
{
    return m_loading;
}

int FileManager::item_count() const
{
    return ui->listWidget_file->count();
}

ImageItemWidget *FileManager::item_widget(int index) const
{
    // By model index: looking a list entry up after a removal can walk the list.
    const FileListWidget *list = ui->listWidget_file;
    // qobject_cast yields null for a row without a widget, which callers treat as unticked or
    // unnumbered.
    return qobject_cast<ImageItemWidget *>(list->indexWidget(list->model()->index(index, 0)));
}

void FileManager::on_listWidget_file_itemDoubleClicked(QListWidgetItem *entry)
{
    const int row = ui->listWidget_file->row(entry);
    // A row of -1, an entry not in the list, opens the current folder instead.
    const QString path = row >= 0 ? pathAt(row) : m_folder;
    qCDebug(lcContent) << "sPicPath" << path;
    platform::openWithDesktop(path);
}

void FileManager::on_open_filebtn_clicked()
{
    platform::openWithDesktop(ui->label_filepath->text());
}

// ------------------------------------------------------------------ actions

void FileManager::slot_item_mouse_pressed()
{
    qCDebug(lcContent) << "文件管理收到信号";
    emit send_mouse_pressed();
}

void FileManager::slot_item_action(int item_num, int action_num)
{
    // item_num is the widget's one-based number, so row indices are item_num − 1.
    switch (action_num) {
    case ImageItemWidget::Gone:
        // The file is already gone, so only the entry is removed and the numbers are closed up.
        removeItemAt(item_num - 1);
        renumber();
        break;
    case ImageItemWidget::Delete:
        // The acted-on item is recorded for takeSelection, which passes it to
        // ItemSelection::indices.
        m_actedItem = item_num;
        on_deletebtn_clicked();
        break;
    case ImageItemWidget::DeleteThis:
        // The "x" acts on its own thumbnail only, ticked ones stay.
        deleteItems({item_num - 1});
        break;
    case ImageItemWidget::Move:
        m_actedItem = item_num;
        on_movebtn_clicked();
        break;
    case ImageItemWidget::Copy:
        m_actedItem = item_num;
        on_copybtn_clicked();
        break;
    // Any other action only records the item.
    default:
        m_actedItem = item_num;
        break;
    }
}

QVector<int> FileManager::takeSelection()
{
    // An item without a widget was never on screen, so never ticked.
    QVector<bool> ticked;
    for (int row = 0; row < item_count(); ++row) {
        const ImageItemWidget *item = item_widget(row);
        // One flag per row, in row order; the resulting indices are rows.
        ticked << (item && item->isTicked());
    }
    const QVector<int> out = ItemSelection::indices(ticked, m_actedItem);
    // Reset, so a later toolbar action does not pick up this item again.
    m_actedItem = -1;
    return out;
}

void FileManager::removeItemAt(int index)
{
    // Out-of-range indices are ignored.
    if (index < 0 || index >= ui->listWidget_file->count())
        return;
    // Taking the entry out makes the view release the widget with deleteLater,
    // so an item whose own signal got us here is not deleted under its feet.
    delete ui->listWidget_file->takeItem(index);
}

void FileManager::renumber()
{
    // Items still without a widget take their number when it is made.
    for (int row = 0; row < item_count(); ++row) {
        ImageItemWidget *item = item_widget(row);
        // Only numbers that moved are reset. After removing row 2 of 5, the last three become 2, 3
        // and 4.
        if (item && item->number() != row + 1)
            item->setNumber(row + 1);
    }
}

void FileManager::on_deletebtn_clicked()
{
    deleteItems(takeSelection());
}

void FileManager::deleteItems(const QVector<int> &selection)
{
    qCDebug(lcContent) << "delete_list:" << selection.size();
    QStringList failed;
    // Last first, so a removal leaves the indices still to come in place.
    for (int index : selection) {
        // An index past the current end is skipped rather than removed.
        if (index < 0 || index >= item_count())
            continue;
        qCDebug(lcContent) << "delete_num" << index;
        const QString path = pathAt(index);
        const FileActions::Result r = FileActions::moveToTrash(path);
        // A file already missing counts as deleted, so its entry goes too.
        if (r.ok() || r.outcome == FileActions::Outcome::Missing) {
            qCDebug(lcContent) << "删除图片" << path;
            removeItemAt(index);
        } else {
            failed << QFileInfo(path).fileName();
        }
    }
    renumber();
    if (!failed.isEmpty())
        report(failed, tr("以下文件未能移到回收站："));
}

void FileManager::on_movebtn_clicked()
{
    transfer(true);
}

void FileManager::on_copybtn_clicked()
{
    transfer(false);
}

void FileManager::transfer(bool move)
{
    const QVector<int> selection = takeSelection();
    if (selection.isEmpty())
        return;
    qCDebug(lcContent) << (move ? "move_num_list:" : "copy_list:") << selection.size();
    // The dialog opens at the path currently shown.
    const QString folder = m_chooseFolder(this, move ? QStringLiteral("Select File Directory to move")
                                                     : QStringLiteral("Select File Directory"),
                                          ui->label_filepath->text());
    qCDebug(lcContent) << "move_filepath" << folder;
    // An empty answer means the dialog was cancelled, and nothing is touched.
    if (folder.isEmpty())
        return;
    QStringList clashes, failed;
    for (int index : selection) {
        const QString path = pathAt(index);
        qCDebug(lcContent) << (move ? "move_num" : "copy_num") << index << "文件路径" << path;
        const FileActions::Result r = move ? FileActions::moveInto(path, folder) : FileActions::copyInto(path, folder);
        const QString name = QFileInfo(path).fileName();
        // Clashes are reported apart from other failures; the existing target is never
        // overwritten.
        if (r.outcome == FileActions::Outcome::Clash)
            clashes << name;
        else if (!r.ok())
            failed << name;
        // Only a move drops entries, including files that were already missing; a copy leaves the
        // list as it was.
        if (move && (r.ok() || r.outcome == FileActions::Outcome::Missing))
            removeItemAt(index);
    }
    renumber();
    if (!clashes.isEmpty())
        report(clashes, tr("目标文件夹中已有同名文件，未覆盖："));
    if (!failed.isEmpty())
        report(failed, move ? tr("以下文件未能移动：") : tr("以下文件未能复制："));
}

void FileManager::report(const QStringList &lines, const QString &heading)
{
    // The text is the heading followed by one file name per line.
    m_report(this, tr("提示"), heading + QLatin1Char('\n') + lines.join(QLatin1Char('\n')));
}

// ------------------------------------------------------------------ window

void FileManager::on_title_minbtn_clicked()
{
    showMinimized();
}

void FileManager::on_title_maxbtn_clicked()
{
    m_chrome->toggleMaximised();
}

void FileManager::on_title_closebtn_clicked()
{
    m_closed = true;
    close();
}

void FileManager::showMaximised(bool maximised)
{
    // While maximised, the button shows the restore picture set.
    ui->title_maxbtn->setStyleSheet(
        titleButtonStyle(maximised ? QStringLiteral("title_restorebtn") : QStringLiteral("title_maxbtn")));
}
