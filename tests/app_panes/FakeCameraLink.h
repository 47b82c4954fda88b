/*
 * Implements CameraLink over a FakeCameraJournal. Each call a test cares about adds a line to the
 * journal's calls. The connected flag, the resolutions and the picture are read from the journal
 * at the moment of the call, so a test can change them between calls.
 */
#pragma once
// A camera that records what the pane asks of it, for PaneCamera and scan
// window tests. Every link made reports into one shared journal, so a test
// can see links that were already deleted.
#include <memory>

#include <QStringList>

#include "panes/CameraLink.h"

struct FakeCameraJournal
{
    QStringList calls;
    // Counts the links made minus the links destroyed; 0 means every link made has been freed.
    int alive = 0;
    bool connected = true;
    QList<QString> resolutions{QStringLiteral("1920x1080"), QStringLiteral("1280x720")};
    QImage picture;
};

class FakeCameraLink : public CameraLink
{
public:
    explicit FakeCameraLink(FakeCameraJournal *j) : m_j(j) { ++m_j->alive; }
    ~FakeCameraLink() override { --m_j->alive; m_j->calls << QStringLiteral("deleted"); }

    bool init(void *, int type, const QString &id) override
    {
        m_j->calls << QStringLiteral("init %1 %2").arg(type).arg(id);
        return true;
    }
    void start() override { m_started = true; m_j->calls << QStringLiteral("start"); }
    void stop() override { m_started = false; m_j->calls << QStringLiteral("stop"); }
    bool is_connected() override { return m_j->connected; }
    // Reports stopped until start is called, and again after stop. This state belongs to each
    // link, unlike connected, which the journal shares.
    bool is_stoped() override { return !m_started; }
    void lock_image(bool) override {}
    bool set_auto_focus(bool on) override { m_j->calls << QStringLiteral("focus %1").arg(on); return true; }
    bool set_resoltion(int w, int h) override { m_j->calls << QStringLiteral("size %1x%2").arg(w).arg(h); return true; }
    QList<QString> get_resoltion_list() override { return m_j->resolutions; }
    QImage current_image() override { return m_j->picture; }
    void set_show_rect(const ShowRect &r) override { rect = r; }
    void set_show_rotation_degree(int d) override { rotation = d; }
    void set_show_view_flip(int f) override { flip = f; }

    ShowRect rect;
    int rotation = 0;
    int flip = 0;

private:
    FakeCameraJournal *m_j;
    bool m_started = false;
};

// The factory captures only the journal's address. Each link's destructor writes to the journal,
// so the journal must outlive every link made.
inline std::function<std::unique_ptr<CameraLink>()> fake_links(FakeCameraJournal *j)
{
    return [j] { return std::make_unique<FakeCameraLink>(j); };
}
