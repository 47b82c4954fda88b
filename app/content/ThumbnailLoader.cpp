/*
 * Loads thumbnails in parallel and delivers them in order. load() cancels the previous run, raises
 * the generation and queues one pool task per path. Each task checks the shared atomic generation
 * before decoding, then posts its result to the GUI thread. There take() drops results of older
 * generations, and release() emits pictures strictly in index order. Early arrivals wait in
 * m_waiting, and finished() follows once every index is out.
 */
#include "ThumbnailLoader.h"

#include "LogCategories.h"
#include "FolderListing.h"
#include "JpegThumbnail.h"

#include <QImageReader>
#include <QThread>

ThumbnailLoader::ThumbnailLoader(QObject *parent)
    : QObject(parent), m_current(std::make_shared<std::atomic<quint64>>(0))
{
    // qMax guards against a reported core count below one.
    m_pool.setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
}

ThumbnailLoader::~ThumbnailLoader()
{
    // Cancelling first drops the queued tasks, so waitForDone only waits for the ones already
    // running.
    cancel();
    m_pool.waitForDone();
}

void ThumbnailLoader::cancel()
{
    ++m_generation;
    // The shared counter lets running tasks see the cancel without touching the loader itself.
    m_current->store(m_generation);
    // clear() removes only the tasks not yet started; running ones finish, and take() drops their
    // results.
    m_pool.clear();
    m_waiting.clear();
    m_next = 0;
    m_count = 0;
}

quint64 ThumbnailLoader::load(const QStringList &paths, const QSize &box)
{
    cancel();
    const quint64 generation = m_generation;
    m_count = paths.size();
    if (paths.isEmpty()) {
        // An empty list emits finished directly rather than queued, so receivers see it before
        // load returns.
        emit finished(generation);
        return generation;
    }
    const std::shared_ptr<std::atomic<quint64>> current = m_current;
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        m_pool.start([this, current, generation, i, path, box] {
            QImage picture;
            try {
                // A task that starts after a newer load or cancel returns without decoding or
                // posting anything.
                if (current->load() != generation)
                    return;
                picture = decode(path, box);
            } catch (...) {
                qCWarning(lcContent) << "thumbnail failed" << path;
            }
            // The destructor waits for the pool, so `this` outlives the call;
            // a result that arrives after a newer load is dropped in take().
            QMetaObject::invokeMethod(
                this, [this, generation, i, picture] { take(generation, i, picture); }, Qt::QueuedConnection);
        });
    }
    return generation;
}

QImage ThumbnailLoader::decode(const QString &path, const QSize &box)
{
    // Videos and an empty box skip the reader entirely.
    if (FolderListing::isVideo(path) || box.isEmpty())
        return QImage();
    QImageReader reader(path);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty())
        return QImage();
    // Example: a 4000x3000 picture in a 160x160 box is shown at 160x120; expandedTo keeps very
    // thin pictures at least one pixel each way.
    const QSize shown = full.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // JPEG (nearly every photo) scaled inside the decoder; anything else, or
    // a JPEG that way refuses, through Qt's reader at the shown size.
    QImage picture;
    if (reader.format() == "jpeg")
        picture = JpegThumbnail::decode(path, shown);
    if (picture.isNull()) {
        reader.setScaledSize(shown);
        picture = reader.read();
    }
    // The JPEG path scales only by powers of two and can come out larger than shown, so the result
    // is scaled to the exact size.
    if (!picture.isNull() && picture.size() != shown)
        picture = picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (picture.isNull())
        qCDebug(lcContent) << "no picture" << path << reader.errorString();
    return picture;
}

void ThumbnailLoader::take(quint64 generation, int index, const QImage &picture)
{
    if (generation != m_generation)
        return;
    m_waiting.insert(index, picture);
    release();
}

void ThumbnailLoader::release()
{
    const quint64 generation = m_generation;
    // Emits only while the lowest waiting index is the next one due: with 0 already out and 2
    // waiting, 2 stays until 1 arrives, then both go.
    while (!m_waiting.isEmpty() && m_waiting.firstKey() == m_next) {
        const QImage picture = m_waiting.take(m_next);
        emit thumbnailReady(generation, m_next++, picture);
        // A receiver may have started another load or cancelled this one.
        if (generation != m_generation)
            return;
    }
    // Zeroing m_count makes finished fire once per load.
    if (m_next == m_count && m_count > 0) {
        m_count = 0;
        emit finished(generation);
    }
}
