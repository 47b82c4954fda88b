#pragma once
#include <QList>
#include <QImage>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <functional>

class FramelessChrome;
class ImageItemWidget;
class QListWidgetItem;
class QStandardItemModel;
class ThumbnailLoader;
namespace Ui {
class FileManager;
}

// The Library's file manager: folder tree, path bar and thumbnail list, and
// the delete, move and copy actions the thumbnails ask for. A frameless
// window with its own title bar.
class FileManager : public QWidget
{
    Q_OBJECT
public:
    // Data role of a tree entry holding the folder it stands for.
    static constexpr int kFolderRole = Qt::UserRole + 1;

    explicit FileManager(QWidget *parent = nullptr);
    ~FileManager() override;

    // Set by its close button; the main window rebuilds a closed file manager.
    bool is_closed() const { return m_closed; }
    void set_closed(bool closed) { m_closed = closed; }

    void set_filemanager_sysset(QString pictureformat, QString namingmode, QString namingsuffix,
                                QString openfilepath, QString language);

    // Opens the tree entry whose label is `label` (what a click does).
    bool open_folder_labelled(const QString &label);
    QString shown_folder() const { return m_folder; }
    QString root_path() const { return m_rootPath; }
    int item_count() const;
    // Item `index`'s widget: made once its row came near the view, null before.
    ImageItemWidget *item_widget(int index) const;
    bool is_loading() const;
    QStandardItemModel *tree_model() const { return m_model; }

    // How a target folder is asked for and how outcomes are told; tests
    // replace the dialogs.
    using FolderChooser = std::function<QString(QWidget *parent, const QString &title, const QString &start)>;
    using Reporter = std::function<void(QWidget *parent, const QString &title, const QString &text)>;
    void set_folder_chooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    void set_reporter(Reporter reporter) { m_report = std::move(reporter); }

signals:
    // A thumbnail was pressed: every thumbnail commits an open rename.
    void send_mouse_pressed();
    // All thumbnails of the shown folder are in the list.
    void send_folder_loaded(const QString &folder);

public slots:
    void on_title_minbtn_clicked();
    void on_title_maxbtn_clicked();
    void on_title_closebtn_clicked();
    void on_open_filebtn_clicked();
    void on_treeView_folder_clicked(const QModelIndex &index);
    void on_listWidget_file_itemDoubleClicked(QListWidgetItem *item);
    void trchange(QString language);
    void slot_item_action(int item_num, int action_num);
    void slot_item_mouse_pressed();

public:
    // Run through slot_item_action; no buttons of their own.
    void on_deletebtn_clicked();
    void on_movebtn_clicked();
    void on_copybtn_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyStyles();
    void retranslate();
    void adaptSize();
    double screenScale() const;
    void showMaximised(bool maximised);
    void openFolder(const QString &path);
    void clearItems();
    void thumbnailReady(quint64 generation, int index, const QImage &picture);
    void loadFinished(quint64 generation);
    void addPendingItems();
    void makeItemWidget(int row);
    QString pathAt(int row) const;
    QVector<int> takeSelection();
    void deleteItems(const QVector<int> &selection);
    void removeItemAt(int index);
    void renumber();
    void transfer(bool move);
    void report(const QStringList &lines, const QString &heading);

    Ui::FileManager *ui;
    QStandardItemModel *m_model = nullptr;
    ThumbnailLoader *m_loader = nullptr;
    // Thumbnails that arrived since the list was last laid out, in folder
    // order; added together so the view lays out once per batch, not per item.
    QVector<QPair<int, QImage>> m_pending;
    QTimer m_addTimer;
    QStringList m_files;     // the listed folder as the loader has it (its indices)
    quint64 m_generation = 0;
    bool m_loading = false;
    bool m_closed = false;
    int m_actedItem = -1;
    QString m_rootPath;
    QString m_folder;
    QString m_language;
    QString m_fontFamily = QStringLiteral("黑体");
    int m_lastScreen = -1;
    FramelessChrome *m_chrome = nullptr;
    FolderChooser m_chooseFolder;
    Reporter m_report;
};
