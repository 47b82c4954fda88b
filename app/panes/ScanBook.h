#pragma once
// Book scanning: the pages scanned since the program started (or since the
// last saved PDF), saved together as one PDF, and the crop box drawn for each
// camera, offered again when the scan window opens on it. GUI thread only.
#include <optional>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

class ScanBook
{
public:
    // Pages are kept JPEG-compressed and their number is bounded, so a long
    // lesson cannot use up the memory.
    static constexpr int kMaxPages = 200;
    static constexpr int kPageDpi = 150;

    // The book of the running program.
    static ScanBook &shared();

    // False (nothing kept) for a null picture or a full book.
    bool add_page(const QImage &page);
    int page_count() const { return m_pages.size(); }
    void clear_pages() { m_pages.clear(); }

    // Writes every page, one picture per page sized to it, into folder under
    // the naming rule; the full path, or empty with the reason in *error.
    // The pages stay until clear_pages.
    QString write_pdf(const QString &folder, const QString &naming_mode, const QString &prefix,
                      QString *error = nullptr) const;

    // The crop region (frame pixels) last cut from a camera's picture of
    // the given size.
    void remember_crop(const QString &camera, const QRect &source, QSize frame);
    void forget_crop(const QString &camera);
    std::optional<QRect> crop_for(const QString &camera, QSize frame) const;

private:
    struct Crop
    {
        QRect source;
        QSize frame;
    };
    QList<QByteArray> m_pages;
    QHash<QString, Crop> m_crops;
};
