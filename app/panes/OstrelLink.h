/*
 * The CameraLink that PaneCamera's default factory makes; each override forwards to one call on
 * the library object.
 */
#pragma once
// CameraLink over the camera library's Ostrel object, which it owns.
#include <memory>

#include "panes/CameraLink.h"

class Ostrel;

class OstrelLink : public CameraLink
{
    Q_OBJECT
public:
    explicit OstrelLink(QObject *parent = nullptr);
    ~OstrelLink() override;

    bool init(void *window, int type, const QString &id) override;
    void start() override;
    void stop() override;
    bool is_connected() override;
    bool is_stoped() override;
    void lock_image(bool locked) override;
    bool set_auto_focus(bool stay_on) override;
    bool set_resoltion(int width, int height) override;
    QList<QString> get_resoltion_list() override;
    QImage current_image() override;
    void set_show_rect(const ShowRect &r) override;
    void set_show_rotation_degree(int degrees) override;
    void set_show_view_flip(int flip) override;

private:
    // Held by unique_ptr with Ostrel only forward-declared, so the destructor has to be defined in
    // the .cpp, where the type is complete.
    std::unique_ptr<Ostrel> m_ostrel;
};
