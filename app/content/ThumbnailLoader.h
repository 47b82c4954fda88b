#pragma once
#include <QImage>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <memory>

// Decodes the thumbnails of one folder on a pool of worker threads, one per
// core, and hands them to the GUI thread in folder order as they become
// ready. Each load gets a generation number; a newer load (or cancel) makes
// every result of the older one vanish, whether it is still queued, being
// decoded or already on its way.
class ThumbnailLoader : public QObject
{
    Q_OBJECT
public:
    explicit ThumbnailLoader(QObject *parent = nullptr);
    ~ThumbnailLoader() override;

    // Starts on `paths` (the list the caller shows); pictures fit into `box`.
    // Returns the new generation.
    quint64 load(const QStringList &paths, const QSize &box);
    void cancel();
    quint64 generation() const { return m_generation; }
    int threadCount() const { return m_pool.maxThreadCount(); }

    // The picture of one file, decoded at (about) its shown size: JPEG is
    // scaled down inside the decoder. Null for videos and for anything that
    // cannot be read (empty or broken files).
    static QImage decode(const QString &path, const QSize &box);

signals:
    // Item `index` of the list given to load() is ready; index order.
    void thumbnailReady(quint64 generation, int index, const QImage &picture);
    void finished(quint64 generation);

private:
    void take(quint64 generation, int index, const QImage &picture);
    void release();

    QThreadPool m_pool;
    std::shared_ptr<std::atomic<quint64>> m_current;
    quint64 m_generation = 0;
    QMap<int, QImage> m_waiting; // arrived ahead of an earlier index
    int m_next = 0;
    int m_count = 0;
};
