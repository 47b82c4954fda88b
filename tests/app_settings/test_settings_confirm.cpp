/*
 * Drives SettingsConfirm::run with a FakeHost, a form of chosen values, the default Library
 * location and two callbacks. One callback tries to make a location's folder trees; the other asks
 * whether to switch language. The tests check which locations are tried and stored, the outcome,
 * and the order of write, read and translate calls on the host. They also check that unset form
 * fields leave host values alone, and that the real tree maker creates both language trees on
 * disk.
 */
#include "FakeHost.h"
#include "settings/SettingsConfirm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The fallback Library location passed to every run.
const QString kDefault = "/data/Varnel/Data";

// Every group is filled, with English as the chosen language, so each saved value can be checked
// afterwards.
SettingsForm englishForm(const QString &path)
{
    SettingsForm f;
    f.pictureformat = "png";
    f.namingmode = "suffix";
    f.namingsuffix = "Klasse7";
    f.videoformat = "mp4";
    f.videodefinition = "1280*720";
    f.path = path;
    f.dpi = 120;
    f.automode = "manual";
    f.language = "English";
    return f;
}

} // namespace

// Where the Library ends up and whether anything is saved, for locations that
// can or cannot be made.
TEST(SettingsConfirm, LocationChoiceAndRetry)
{
    struct Case {
        const char *name;
        QString entered;
        // The maker succeeds only for these exact paths, so trailing slashes must already be
        // stripped when it is called.
        QStringList creatable; // locations the tree maker succeeds for
        SettingsConfirm::Outcome outcome;
        QStringList tried;
        QString stored; // openfilepath afterwards ("" = unchanged)
        QString rejected; // the entered location reported as unusable
    };
    using O = SettingsConfirm::Outcome;
    // For example, "/ro/lib/" is trimmed to /ro/lib and fails. kDefault is tried next and
    // succeeds, so the default is stored and /ro/lib is reported as rejected. When the entered
    // location is the default itself, it is tried only once.
    const Case cases[] = {
        {"plain", "/srv/lib", {"/srv/lib", kDefault}, O::Saved, {"/srv/lib"}, "/srv/lib", ""},
        {"trailing slashes", "/srv/lib//\\/", {"/srv/lib"}, O::Saved, {"/srv/lib"}, "/srv/lib", ""},
        {"empty uses default", "", {kDefault}, O::SavedAtDefault, {kDefault}, kDefault, ""},
        {"unusable falls back", "/ro/lib/", {kDefault}, O::SavedAtDefault, {"/ro/lib", kDefault}, kDefault, "/ro/lib"},
        {"nothing usable stops after one retry", "/ro/lib", {}, O::Failed, {"/ro/lib", kDefault}, "old", ""},
        {"default itself unusable tried once", kDefault + "/", {}, O::Failed, {kDefault}, "old", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        host.values.openfilepath = "old";
        QStringList tried;
        int asked = 0;
        // The first lambda records each location run attempts, in order.
        const auto r = SettingsConfirm::run(
            host, englishForm(c.entered), kDefault,
            [&](const QString &loc) {
                tried << loc;
                return c.creatable.contains(loc);
            },
            [&](const QString &) {
                ++asked;
                return true;
            });
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(tried, c.tried);
        EXPECT_EQ(host.values.openfilepath, c.stored);
        EXPECT_EQ(r.rejected, c.rejected);
        // No case here asks the language question, so the asking callback is never called.
        EXPECT_EQ(asked, 0);
        if (c.outcome == O::Failed) {
            EXPECT_TRUE(host.calls.isEmpty()) << "nothing is written when no location works";
        } else {
            // On success the host is written once and then read back, in that order.
            EXPECT_EQ(host.calls, (QStringList{"write", "read"}));
            EXPECT_EQ(host.values.videodefinition, "1280*720");
            EXPECT_EQ(host.values.namingsuffix, "Klasse7");
            // The form's integer dpi is stored as text, so 120 becomes "120".
            EXPECT_EQ(host.values.DPIzoom, "120");
            EXPECT_EQ(host.values.automode, "manual");
        }
    }
}

// The question appears only for a real change; OK switches and persists twice,
// Cancel keeps the language but still saves the rest.
TEST(SettingsConfirm, LanguageQuestion)
{
    struct Case {
        const char *name;
        QString current;
        QString chosen;
        bool answer;
        QStringList asked;
        QString language;
        QStringList calls;
    };
    // A confirmed switch saves, loads translations, then saves again, so the second read sees the
    // new language. A cancelled switch saves once and keeps the old language. An empty choice asks
    // nothing.
    const Case cases[] = {
        {"English kept", "English", "English", true, {}, "English", {"write", "read"}},
        {"Chinese kept", "Chinese", "Chinese", true, {}, "Chinese", {"write", "read"}},
        {"to Chinese, OK", "English", "Chinese", true, {"Chinese"}, "Chinese",
         {"write", "read", "translate:Chinese", "write", "read"}},
        {"to English, OK", "Chinese", "English", true, {"English"}, "English",
         {"write", "read", "translate:English", "write", "read"}},
        {"to Chinese, cancelled", "English", "Chinese", false, {"Chinese"}, "English", {"write", "read"}},
        {"no language radio", "English", "", true, {}, "English", {"write", "read"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        host.values.language = c.current;
        SettingsForm form = englishForm("/srv/lib");
        form.language = c.chosen;
        QStringList asked;
        const auto r = SettingsConfirm::run(
            host, form, kDefault, [](const QString &) { return true; },
            [&](const QString &l) {
                asked << l;
                return c.answer;
            });
        EXPECT_EQ(r.asked, c.asked);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(host.values.language, c.language);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(host.values.pictureformat, "png");
        if (!c.asked.isEmpty() && c.answer) {
            // languagesAtRead records the language at each read, so its last entry shows what the
            // second pass saw.
            EXPECT_EQ(host.languagesAtRead.last(), c.language) << "second pass sees the new language";
        }
    }
}

// The form sets only path and naming suffix. Host values for the other groups must keep what they
// held, including the ones this test never set.
TEST(SettingsConfirm, UncheckedGroupsKeepTheirValues)
{
    FakeHost host;
    host.values.pictureformat = "tif";
    host.values.automode = "auto";
    SettingsForm form;
    form.path = "/srv/lib";
    form.namingsuffix = "p";
    SettingsConfirm::run(host, form, kDefault, [](const QString &) { return true; },
                         [](const QString &) { return true; });
    EXPECT_EQ(host.values.pictureformat, "tif");
    EXPECT_EQ(host.values.namingmode, "time");
    EXPECT_EQ(host.values.videodefinition, "1920*1080");
    EXPECT_EQ(host.values.automode, "auto");
    EXPECT_EQ(host.values.namingsuffix, "p");
}

TEST(SettingsConfirm, BothTreesAreMadeOnDisk)
{
    QTemporaryDir dir;
    FakeHost host;
    const auto r = SettingsConfirm::run(host, englishForm(dir.path() + "/lib/"), kDefault,
                                        &SettingsConfirm::make_both_trees, [](const QString &) { return true; });
    ASSERT_EQ(r.outcome, SettingsConfirm::Outcome::Saved);
    EXPECT_EQ(host.values.openfilepath, dir.path() + "/lib");
    // Both the English and the Chinese trees, with four subfolders each, must exist whatever
    // language the form chose.
    for (const char *sub : {"Library/Video", "Library/Image", "Library/Micro-lesson", "Library/Abstract",
                            "资料库/视频", "资料库/图片", "资料库/微课", "资料库/文摘"})
        EXPECT_TRUE(QFileInfo(dir.path() + "/lib/" + QString::fromUtf8(sub)).isDir()) << sub;
}
