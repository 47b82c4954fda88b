/*
 * Keeps scanned pages in memory as JPEG bytes and decodes them again only when a PDF is written.
 * It also holds one crop rectangle per camera name, tied to the frame size it was cut from.
 * add_page stops at kMaxPages. write_pdf goes through QSaveFile, so the file appears only when
 * commit succeeds. crop_for answers only for a matching frame size.
 */
#include "panes/ScanBook.h"

#include "LibraryFileName.h"
#include "panes/PanesLog.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

ScanBook &ScanBook::shared()
{
    // The function-local static is built on first use, so every caller shares one book.
    static ScanBook book;
    return book;
}

bool ScanBook::add_page(const QImage &page)
{
    // A null picture, or a book already holding kMaxPages pages, is refused and nothing is stored.
    if (page.isNull() || m_pages.size() >= kMaxPages)
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The page is encoded at quality 95. If encoding fails, nothing is appended.
    if (!page.save(&buffer, "JPG", 95))
        return false;
    m_pages.append(bytes);
    return true;
}

namespace {
QPageSize page_size_for(QSize pixels)
{
    // At 150 dpi this gives 72/150 = 0.48 points per pixel, so a 1500×2000 picture becomes a
    // 720×960-point page. ExactMatch keeps this custom size instead of snapping it to a standard
    // paper size.
    const double points_per_pixel = 72.0 / ScanBook::kPageDpi;
    return QPageSize(QSizeF(pixels) * points_per_pixel, QPageSize::Point, QString(), QPageSize::ExactMatch);
}
} // namespace

QString ScanBook::write_pdf(const QString &folder, const QString &naming_mode, const QString &prefix,
                            QString *error) const
{
    // An empty reason means every check so far passed. Each later step runs only while it stays
    // empty.
    QString why;
    if (m_pages.isEmpty())
        why = QStringLiteral("no pages");
    else if (folder.isEmpty() || !QFileInfo(folder).isDir())
        why = QStringLiteral("no folder %1").arg(folder);
    QString path;
    if (why.isEmpty()) {
        path = make_unique_library_path(folder, naming_mode, prefix, QStringLiteral("pdf"));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            why = file.errorString();
        } else {
            {
                QPdfWriter pdf(&file);
                pdf.setResolution(kPageDpi);
                pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
                pdf.setCreator(QStringLiteral("Pellix Zadiruze"));
                QPainter painter;
                for (int i = 0; i < m_pages.size(); ++i) {
                    const QImage page = QImage::fromData(m_pages[i], "JPG");
                    // The page size is set before begin or newPage, so each page takes the size of
                    // its own picture.
                    pdf.setPageSize(page_size_for(page.size()));
                    // begin opens the first page itself. Each later picture needs newPage first.
                    if (i == 0)
                        painter.begin(&pdf);
                    else
                        pdf.newPage();
                    painter.drawImage(QRect(QPoint(0, 0), page.size()), page);
                }
                painter.end();
            }
            // A failed commit leaves no file under the final name.
            if (!file.commit())
                why = file.errorString();
        }
    }
    if (!why.isEmpty()) {
        qCDebug(lcPanes) << "pdf not written" << why;
        if (error)
            *error = why;
        return QString();
    }
    return path;
}

void ScanBook::remember_crop(const QString &camera, const QRect &source, QSize frame)
{
    m_crops.insert(camera, Crop{source, frame});
}

void ScanBook::forget_crop(const QString &camera)
{
    m_crops.remove(camera);
}

std::optional<QRect> ScanBook::crop_for(const QString &camera, QSize frame) const
{
    const auto it = m_crops.constFind(camera);
    // A crop stored for a 1920×1080 frame is not offered for a 1280×720 frame: the lookup returns
    // nullopt.
    if (it == m_crops.constEnd() || it->frame != frame)
        return std::nullopt;
    return it->source;
}
