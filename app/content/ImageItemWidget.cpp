/*
 * A single thumbnail tile with a picture area, a number badge, a close button, a tick box, a name
 * label and a hidden line editor for renaming in place. The close button and the context-menu
 * actions do no work themselves: each emits send_action_num with the tile's badge number and an
 * action code. Renaming is handled inside the tile: RenameRule plans the new name, FileActions
 * renames the file, and on success the stored path and the label are updated. adaptSize sets the
 * children's sizes, and resizeEvent then places them by hand; no layout is used.
 */
#include "ImageItemWidget.h"

#include "LogCategories.h"
#include "FileActions.h"
#include "ImageItemShowWidget.h"
#include "RenameRule.h"
#include "ThumbnailText.h"
#include "platform/DesktopOpener.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

// adaptSize(1.0) runs before the first resizeEvent, so the children already have the sizes that
// resizeEvent reads when it places them.
ImageItemWidget::ImageItemWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    setMouseTracking(true);
    m_picture = new ImageItemShowWidget(this);
    // This text is only a placeholder until setItemContent or setNumber replaces it.
    m_badge = new QLabel(tr("1"), this);
    m_badge->setObjectName(QStringLiteral("label_num"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_closebtn = new QPushButton(this);
    m_closebtn->setObjectName(QStringLiteral("camera_captrue_btn"));
    m_closebtn->setFocusPolicy(Qt::NoFocus);
    m_check = new QCheckBox(this);
    m_check->setFocusPolicy(Qt::NoFocus);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setAlignment(Qt::AlignCenter);
    m_editor = new QLineEdit(this);
    m_editor->setObjectName(QStringLiteral("lineEdit_name"));
    m_editor->setAlignment(Qt::AlignCenter);
    m_editor->hide();
    connect(m_closebtn, &QPushButton::clicked, this, &ImageItemWidget::on_closebtn_clicked);
    connect(m_editor, &QLineEdit::returnPressed, this, &ImageItemWidget::lineedit_finish);
    makeMenu();
    adaptSize(1.0);
}

// The selectors use the object names set in the constructor, so renaming a child means changing
// both places.
QString ImageItemWidget::styleSheet()
{
    return QStringLiteral(
        "#label_num{border-image: url(:/image/filemgr/radiobtn.png);color: rgb(61, 72, 82);}"
        "#label_name{color: black;background-color: rgba(255, 255, 255, 100);}"
        "#camera_captrue_btn{border-image: url(:/image/filemgr/iconbtnclose.png);}"
        "#camera_captrue_btn:hover{border-image: url(:/image/filemgr/iconbtnclose.png);border-width:2px;}"
        "#camera_captrue_btn:pressed{border-image: url(:/image/filemgr/iconbtnclose.png);border-width:0px;}");
}

void ImageItemWidget::makeMenu()
{
    // QT_TR_NOOP only marks each text for translation; tr() translates it when the action is made.
    // With ActionsContextMenu the menu lists the actions in the order they were added.
    const struct
    {
        const char *text;
        void (ImageItemWidget::*slot)();
    } entries[] = {{QT_TR_NOOP("重命名"), &ImageItemWidget::on_action_rename_triggered},
                   {QT_TR_NOOP("删除"), &ImageItemWidget::on_action_delete_triggered},
                   {QT_TR_NOOP("移动到"), &ImageItemWidget::on_action_move_triggered},
                   {QT_TR_NOOP("复制到"), &ImageItemWidget::on_action_copy_triggered}};
    for (const auto &e : entries) {
        auto *action = new QAction(tr(e.text), this);
        connect(action, &QAction::triggered, this, e.slot);
        addAction(action);
    }
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void ImageItemWidget::setItemContent(const QString &number, const QString &path, const QPixmap &picture)
{
    m_picture->setPicture(picture);
    m_badge->setText(number);
    // toInt() gives 0 for text that is not a number, and the item would then report 0 in
    // send_action_num.
    m_number = number.toInt();
    m_name->setText(ThumbnailText::wrapped(QFileInfo(path).fileName()));
    m_path = path;
    qCDebug(lcContent) << m_name->text();
}

void ImageItemWidget::setNumber(int number)
{
    qCDebug(lcContent) << "num-change" << number << m_path << m_number;
    // The badge text and m_number are set together, so the number shown always matches the one
    // reported.
    m_badge->setText(QStringLiteral("%1").arg(number));
    m_number = number;
    update();
}

bool ImageItemWidget::isTicked() const
{
    return m_check->isChecked();
}

void ImageItemWidget::setTicked(bool ticked)
{
    m_check->setChecked(ticked);
}

QString ImageItemWidget::shownName() const
{
    return m_name->text();
}

bool ImageItemWidget::isRenaming() const
{
    return m_editor->isVisible();
}

// All sizes scale by s. Example: s = 1.5 gives a font of int(13.5) = 13 px. For s = 0.1, int(0.9)
// = 0 is raised to 1 by qMax.
void ImageItemWidget::adaptSize(double s)
{
    m_badge->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_badge->setMinimumSize(int(m_badgeSize * s), int(m_badgeSize * s));
    // The badge has no layout to size it, so it is resized to its new minimum by hand.
    m_badge->resize(m_badge->minimumSize());
    m_closebtn->setFixedSize(int(m_buttonSize * s), int(m_buttonSize * s));
    m_name->setFixedSize(int(m_nameWidth * s), int(m_nameHeight * s));
    m_fontSize = qMax(1, int(9 * s));
    applyFonts();
    m_picture->update();
}

void ImageItemWidget::applyFonts()
{
    QFont f(m_fontFamily);
    f.setPixelSize(m_fontSize);
    for (QWidget *w : {static_cast<QWidget *>(m_badge), static_cast<QWidget *>(m_name),
                       static_cast<QWidget *>(m_editor)})
        w->setFont(f);
}

// The badge sits at the top left and the close button at the top right. The tick box sits 1.5 box
// heights above the bottom, and the name lies at the bottom to the right of the box. The picture
// fills the space between the badge and the name: with h = 200, a 20 px badge and a 30 px name it
// starts at y = 20 and is 150 px high. The editor covers the full width where the name is. The
// raise order leaves the editor on top.
void ImageItemWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    const int nameH = m_name->height();
    m_badge->move(0, 0);
    m_closebtn->move(w - m_closebtn->width(), 0);
    const QSize box = m_check->sizeHint();
    m_check->setGeometry(0, h - 3 * box.height() / 2, box.width(), box.height());
    m_name->move(box.width(), h - nameH);
    m_picture->setGeometry(0, m_badge->height(), w, h - m_badge->height() - nameH);
    m_editor->setGeometry(0, h - nameH, w, nameH);
    m_badge->raise();
    m_closebtn->raise();
    m_name->raise();
    m_check->raise();
    m_editor->raise();
}

void ImageItemWidget::on_closebtn_clicked()
{
    // The close button sends DeleteThis, while the menu's delete entry sends Delete; both carry
    // the badge number.
    emit send_action_num(m_number, DeleteThis);
}

void ImageItemWidget::on_action_delete_triggered()
{
    emit send_action_num(m_number, Delete);
}

void ImageItemWidget::on_action_pdf_triggered()
{
    emit send_action_num(m_number, Pdf);
}

void ImageItemWidget::on_action_print_triggered()
{
    emit send_action_num(m_number, Print);
}

void ImageItemWidget::on_action_export_triggered()
{
    emit send_action_num(m_number, Export);
}

void ImageItemWidget::on_action_move_triggered()
{
    emit send_action_num(m_number, Move);
}

void ImageItemWidget::on_action_copy_triggered()
{
    emit send_action_num(m_number, Copy);
}

void ImageItemWidget::on_action_rename_triggered()
{
    m_check->hide();
    m_name->hide();
    // The editor starts with the unwrapped form of the shown name. selectAll means typing replaces
    // the whole name.
    m_editor->setText(ThumbnailText::unwrapped(m_name->text()));
    m_editor->show();
    m_editor->setFocus();
    m_editor->selectAll();
}

void ImageItemWidget::lineedit_finish()
{
    // This returns unless the editor is visible and focused. Clearing the focus right after makes
    // a repeated returnPressed do nothing.
    if (!m_editor->isVisible() || !m_editor->hasFocus())
        return;
    m_editor->clearFocus();
    const RenameRule::Plan plan = RenameRule::plan(m_path, m_editor->text());
    qCDebug(lcContent) << "suffix" << QFileInfo(m_path).suffix() << plan.newName;
    // The editor is closed before the outcome is known, so a refused or failed rename still ends
    // editing.
    finishEditing();
    // If the name is unchanged, editing closes with no message.
    if (plan.refusal == RenameRule::Refusal::Unchanged)
        return;
    if (plan.refusal != RenameRule::Refusal::None) {
        emit send_message(refusalText(int(plan.refusal)));
        return;
    }
    const FileActions::Result r = FileActions::rename(m_path, plan.newPath);
    if (!r.ok()) {
        // A clash gets the same text as a clash the plan already found. Any other failure names
        // the new name. On failure m_path keeps the old path.
        emit send_message(r.outcome == FileActions::Outcome::Clash ? refusalText(int(RenameRule::Refusal::Clash))
                                                                   : tr("重命名失败：%1").arg(plan.newName));
        return;
    }
    m_path = plan.newPath;
    m_name->setText(ThumbnailText::wrapped(plan.newName));
}

// Refusals with no text of their own, such as None and Unchanged, give an empty string.
QString ImageItemWidget::refusalText(int refusal) const
{
    switch (RenameRule::Refusal(refusal)) {
    case RenameRule::Refusal::Empty:
        return tr("文件名不能为空。");
    case RenameRule::Refusal::Separator:
        return tr("文件名不能包含“/”或“\\”。");
    case RenameRule::Refusal::LeadingDot:
        return tr("文件名不能以“.”开头。");
    case RenameRule::Refusal::Clash:
        return tr("已有同名文件，未重命名。");
    default:
        return QString();
    }
}

void ImageItemWidget::finishEditing()
{
    m_editor->hide();
    m_check->show();
    m_name->show();
}

void ImageItemWidget::mousePressEvent(QMouseEvent *event)
{
    // The signal is emitted before the base class handles the press.
    emit send_mouse_pressed();
    QWidget::mousePressEvent(event);
}

void ImageItemWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    qCDebug(lcContent) << "双击";
    // Before setItemContent has given it a path, a double-click opens nothing.
    if (!m_path.isEmpty()) {
        qCDebug(lcContent) << "sPicPath" << m_path;
        platform::openWithDesktop(m_path);
    }
    QWidget::mouseDoubleClickEvent(event);
}

void ImageItemWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The cursor is reset to the arrow on each move.
    setCursor(Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}
