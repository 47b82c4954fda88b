#!/usr/bin/env python3
"""Draws the program artwork as SVG files.

Writes app/resources/svg/<group>/<name>.svg for every image the programs load
from ":/image/<group>/<name>.png". The build turns them into PNGs (tools/svg2png).

Run from anywhere:  python3 tools/icons/make_icons.py [--check]
  --check  only compare with the files on disk; exit 1 when they differ.
SVG files under that folder which this script does not make are left alone.

Style rules (kept in one place so every picture matches):
  * glyphs are drawn on a 24-unit grid with stroke width 2, round caps and joins;
  * button tiles have a corner radius of 14 % of their shorter side;
  * normal = glyph in ink on a clear background, _over = glyph on a light tile,
    _down = white glyph on the brand colour (Varnel blue, Dulmar green);
  * annotation toolbar tiles: white with a blue glyph, darker blues when active.
"""
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "app" / "resources" / "svg"

# ---------------------------------------------------------------- palette
INK = "#3d4852"
INK_DARK = "#1f2933"
HOVER = "#e3e9ef"
LINE = "#9aa5b1"
WHITE = "#ffffff"
RED = "#e5484d"
RED_DARK = "#b92e33"
YELLOW = "#f5c13d"
FOLDER = "#f2b632"
FOLDER_DARK = "#c98f0c"

BRANDS = {
    "varnel": {"main": "#008cd2", "light": "#dcf0fb", "dark": "#006ba3", "bright": "#2aaaee"},
    "dulmar": {"main": "#1a9f5a", "light": "#def3e7", "dark": "#127a44", "bright": "#3fbf78"},
}
# The annotation toolbar is blue rgb(0, 140, 210) in both brands.
PAINT = {"tile": WHITE, "glyph": "#008cd2", "over": "#0a6aa1", "down": "#07486f"}

STROKE = 2.0


def mix(a, b, t):
    """Colour between a and b (t = 0 gives a)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def fmt(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


# ---------------------------------------------------------------- glyphs
# Each glyph is a function (ink, solid) -> SVG markup on the 24-unit grid.
# ink is the drawing colour; solid is True when the glyph sits on a brand fill
# (then accent colours such as the red record dot turn to the ink colour).

def strokes(ink, body, width=STROKE):
    return ('<g fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round">%s</g>' % (ink, fmt(width), body))


def dot(x, y, r, colour):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(x), fmt(y), fmt(r), colour)


def arc_arrow(cx, cy, r, a0, a1, ink):
    """Circular arc from angle a0 to a1 (degrees, screen coordinates) with an
    arrow head at a1."""
    p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
    p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
    span = a1 - a0
    large = 1 if abs(span) > 180 else 0
    sweep = 1 if span > 0 else 0
    d = "M%s %s A%s %s 0 %d %d %s %s" % (fmt(p0[0]), fmt(p0[1]), fmt(r), fmt(r), large, sweep,
                                         fmt(p1[0]), fmt(p1[1]))
    # Direction of travel at the end of the arc.
    s = 1 if span > 0 else -1
    tx, ty = -math.sin(math.radians(a1)) * s, math.cos(math.radians(a1)) * s
    head = []
    for turn in (150, -150):
        c, sn = math.cos(math.radians(turn)), math.sin(math.radians(turn))
        hx, hy = tx * c - ty * sn, tx * sn + ty * c
        head.append((p1[0] + 4 * hx, p1[1] + 4 * hy))
    d += " M%s %s L%s %s L%s %s" % (fmt(head[0][0]), fmt(head[0][1]), fmt(p1[0]), fmt(p1[1]),
                                    fmt(head[1][0]), fmt(head[1][1]))
    return strokes(ink, '<path d="%s"/>' % d)


def g_camera(ink, solid):
    return strokes(ink, '<path d="M3 9.5a2 2 0 0 1 2-2h2.5l1.6-2.5h5.8l1.6 2.5H19a2 2 0 0 1 2 2V18'
                        'a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z"/><circle cx="12" cy="13.5" r="3.6"/>') \
        + dot(17.6, 10.3, 1.1, ink)


def g_camcorder(ink, solid):
    return strokes(ink, '<rect x="2.5" y="6.5" width="13" height="11" rx="2"/>'
                        '<path d="M15.5 10.8l6-3.3v9l-6-3.3"/>') + dot(6.5, 10.2, 1.2, ink)


def g_camera_off(ink, solid):
    return g_camcorder(ink, solid) + strokes(ink, '<path d="M3 3l18 18"/>')


def g_doccam(ink, solid):
    # Document camera: base plate with a page on it, bent arm, camera head
    # looking down at the page.
    return strokes(ink, '<rect x="2.5" y="18.5" width="19" height="3" rx="1"/>'
                        '<path d="M6 18.5V10a5 5 0 0 1 5-5h2.5"/>'
                        '<rect x="13.5" y="3" width="7.5" height="4.5" rx="1.2"/>'
                        '<path d="M15 11l-1.8 4.5M19.5 11l1.8 4.5" stroke-width="1.6" stroke-dasharray="1.6 1.4" stroke-linecap="butt"/>') \
        + dot(17.25, 9.2, 1.3, ink)


def g_actual(ink, solid):
    return strokes(ink, '<rect x="2.5" y="4.5" width="19" height="15" rx="2"/>'
                        '<path d="M6.8 10l1.7-1.3v7"/><path d="M15 10l1.7-1.3v7"/>') \
        + dot(12, 10.5, 1.15, ink) + dot(12, 14.5, 1.15, ink)


def g_fit(ink, solid):
    return strokes(ink, '<path d="M3 8V4.5A1.5 1.5 0 0 1 4.5 3H8"/><path d="M16 3h3.5A1.5 1.5 0 0 1 21 4.5V8"/>'
                        '<path d="M21 16v3.5a1.5 1.5 0 0 1-1.5 1.5H16"/><path d="M8 21H4.5A1.5 1.5 0 0 1 3 19.5V16"/>'
                        '<rect x="7" y="8" width="10" height="8" rx="1"/>')


def g_rot_left(ink, solid):
    return arc_arrow(12, 12.5, 7.5, 50, -180, ink) + strokes(ink, '<rect x="10" y="10.5" width="4" height="4" rx="0.6"/>', 1.6)


def g_rot_right(ink, solid):
    return arc_arrow(12, 12.5, 7.5, 130, 360, ink) + strokes(ink, '<rect x="10" y="10.5" width="4" height="4" rx="0.6"/>', 1.6)


def g_mirror(ink, solid):
    return strokes(ink, '<path d="M12 2v20" stroke-width="1.5" stroke-dasharray="2.5 2" stroke-linecap="butt"/>'
                        '<path d="M9.5 5v14H1.8z"/>') \
        + '<path d="M14.5 5v14h7.7z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (ink, ink)


def g_snowflake(ink, solid):
    body = []
    for k in range(6):
        a = math.radians(90 + 60 * k)
        ux, uy = math.cos(a), math.sin(a)
        body.append("M12 12L%s %s" % (fmt(12 + 9.5 * ux), fmt(12 + 9.5 * uy)))
        bx, by = 12 + 6 * ux, 12 + 6 * uy
        for side in (40, -40):
            b = a + math.radians(side)
            body.append("M%s %s L%s %s" % (fmt(bx), fmt(by), fmt(bx + 3.2 * math.cos(b)),
                                           fmt(by + 3.2 * math.sin(b))))
    return strokes(ink, '<path d="%s"/>' % " ".join(body))


def g_lock(ink, solid):
    return strokes(ink, '<rect x="4.5" y="10.5" width="15" height="11" rx="2"/><path d="M8 10.5V7.5a4 4 0 0 1 8 0v3"/>') \
        + dot(12, 15.3, 1.5, ink) + strokes(ink, '<path d="M12 15.5v2.5"/>')


def g_unlock(ink, solid):
    return strokes(ink, '<rect x="4.5" y="10.5" width="15" height="11" rx="2"/><path d="M8 10.5V7.5a4 4 0 0 1 7.8-1.3"/>') \
        + dot(12, 15.3, 1.5, ink) + strokes(ink, '<path d="M12 15.5v2.5"/>')


def g_focus(ink, solid):
    return strokes(ink, '<path d="M3 8V4.5A1.5 1.5 0 0 1 4.5 3H8"/><path d="M16 3h3.5A1.5 1.5 0 0 1 21 4.5V8"/>'
                        '<path d="M21 16v3.5a1.5 1.5 0 0 1-1.5 1.5H16"/><path d="M8 21H4.5A1.5 1.5 0 0 1 3 19.5V16"/>'
                        '<circle cx="12" cy="12" r="4.5"/>') + dot(12, 12, 1.4, ink)


def g_screen_record(ink, solid):
    return strokes(ink, '<rect x="2.5" y="3.5" width="19" height="13.5" rx="2"/><path d="M8.5 21h7M12 17v4"/>') \
        + dot(12, 10.25, 3.3, ink if solid else RED)


def g_folder_picture(ink, solid):
    return strokes(ink, '<path d="M2.5 6.5a2 2 0 0 1 2-2h4.3l2 2.2h8.7a2 2 0 0 1 2 2v9.8a2 2 0 0 1-2 2h-15'
                        'a2 2 0 0 1-2-2z"/><path d="M6.5 17.5l3.6-4 2.6 2.6 1.8-1.8 3 3.2"/>') \
        + dot(15.3, 11.2, 1.4, ink)


def g_video_file(ink, solid):
    return strokes(ink, '<rect x="2.5" y="4.5" width="19" height="15" rx="2"/><path d="M2.5 8.5h19M2.5 15.5h19"/>'
                        '<path d="M6.5 4.5v4M11 4.5v4M15.5 4.5v4M6.5 15.5v4M11 15.5v4M15.5 15.5v4"/>', 1.4) \
        + strokes(ink, '<rect x="2.5" y="4.5" width="19" height="15" rx="2"/>') \
        + '<path d="M10.3 10l4 2-4 2z" fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>' % (ink, ink)


def g_book(ink, solid):
    # Pages bound into one document: a back page, a front page with lines.
    return strokes(ink, '<path d="M8.5 4.5h9a2 2 0 0 1 2 2v11"/>'
                        '<rect x="4.5" y="7.5" width="11" height="14" rx="1.5"/>'
                        '<path d="M7.5 12h5M7.5 15h5M7.5 18h3"/>')


def g_crop(ink, solid):
    return strokes(ink, '<path d="M6.5 2.5v15h15"/><path d="M2.5 6.5h15v15"/>')


def grid_glyph(cols, rows):
    def glyph(ink, solid):
        x0, y0, w, h = 2.5, 4.5, 19.0, 15.0
        body = ['<rect x="%s" y="%s" width="%s" height="%s" rx="2"/>' % (x0, y0, fmt(w), fmt(h))]
        lines = []
        for i in range(1, cols):
            x = x0 + w * i / cols
            lines.append("M%s %sV%s" % (fmt(x), fmt(y0), fmt(y0 + h)))
        for j in range(1, rows):
            y = y0 + h * j / rows
            lines.append("M%s %sH%s" % (fmt(x0), fmt(y), fmt(x0 + w)))
        if lines:
            body.append('<path d="%s"/>' % " ".join(lines))
        fill = '<rect x="%s" y="%s" width="%s" height="%s" fill="%s" fill-opacity="0.28"/>' % (
            fmt(x0), fmt(y0), fmt(w / cols), fmt(h / rows), ink)
        return fill + strokes(ink, "".join(body))
    return glyph


def g_compare(ink, solid):
    return strokes(ink, '<rect x="2" y="3.5" width="8.5" height="11" rx="1.5"/><rect x="13.5" y="3.5" width="8.5" height="11" rx="1.5"/>'
                        '<path d="M5.5 19.5h13M8 17l-2.5 2.5L8 22M16 17l2.5 2.5L16 22"/>')


def g_menu(ink, solid):
    return strokes(ink, '<path d="M4 6.5h16M4 12h16M4 17.5h16"/>')


def g_win_min(ink, solid):
    return strokes(ink, '<path d="M5 12h14"/>')


def g_win_max(ink, solid):
    return strokes(ink, '<rect x="5" y="5" width="14" height="14" rx="1.5"/>')


def g_win_restore(ink, solid):
    return strokes(ink, '<rect x="4" y="8.5" width="11.5" height="11.5" rx="1.5"/><path d="M8.5 8.5V5.5A1.5 1.5 0 0 1 10 4h8.5A1.5 1.5 0 0 1 20 5.5V14a1.5 1.5 0 0 1-1.5 1.5h-3"/>')


def g_close(ink, solid):
    return strokes(ink, '<path d="M6 6l12 12M18 6L6 18"/>')


def g_cursor(ink, solid):
    return strokes(ink, '<path d="M6 3v16.5l4.4-4.2 3 6.2 2.8-1.3-3-6.1H19z"/>')


def g_line(ink, solid):
    return strokes(ink, '<path d="M6 18L18 6"/>') + dot(5.2, 18.8, 2.2, ink) + dot(18.8, 5.2, 2.2, ink)


def g_pen(ink, solid):
    return strokes(ink, '<path d="M15.5 3.5l5 5L9 20H4v-5z"/><path d="M13 6l5 5"/>')


def g_highlighter(ink, solid):
    band = '<path d="M3 21h18" stroke="%s" stroke-width="3.5" stroke-linecap="round" stroke-opacity="%s"/>' % (
        ink if solid else YELLOW, "0.7" if solid else "1")
    return band + strokes(ink, '<path d="M9.5 15.5L16.5 3l4.5 3L13 17.5z"/><path d="M9.5 15.5L7.5 18.5h4l1.5-1"/>')


def g_flash(ink, solid):
    return strokes(ink, '<path d="M13.5 2.5L5 13.5h6l-1.5 8L19 10h-6.5z"/>')


def g_eraser(ink, solid):
    return strokes(ink, '<path d="M4 15.5L13.5 6l7 7-7.5 7.5H9z"/><path d="M8.8 10.8l7 7"/><path d="M13 20.5h8"/>')


def g_trash(ink, solid):
    return strokes(ink, '<path d="M3.5 6.5h17"/><path d="M9 6.5V4h6v2.5"/><path d="M5.5 6.5l1 13.5a1.5 1.5 0 0 0 1.5 1.5h8a1.5 1.5 0 0 0 1.5-1.5l1-13.5"/>'
                        '<path d="M10 10.5v7M14 10.5v7"/>')


def g_linetype(ink, solid):
    return strokes(ink, '<path d="M3.5 6h17"/><path d="M3.5 12h17" stroke-dasharray="3.5 2.5" stroke-linecap="butt"/>'
                        '<path d="M3.5 18h17" stroke-dasharray="0.1 3.9"/>')


def g_palette(ink, solid):
    shape = strokes(ink, '<path d="M12 2.8a9.2 9.2 0 1 0 0 18.4c1.6 0 2.3-1 2.3-2.1 0-1.4-1.2-1.7-1.2-2.9 0-1.1.9-1.8 2-1.8h2.3'
                         'a4 4 0 0 0 4-4c0-4.4-4.2-7.6-9.4-7.6z"/>')
    colours = [WHITE] * 4 if solid else ["#e5484d", "#f5a623", "#30a46c", "#0b84d6"]
    spots = [(7.3, 12.3), (8.6, 7.6), (13, 6.3), (17, 8.8)]
    return shape + "".join(dot(x, y, 1.7, c) for (x, y), c in zip(spots, colours))


def g_linewidth(ink, solid):
    return ('<g fill="none" stroke="%s" stroke-linecap="round">' % ink
            + '<path d="M4.5 4.5h15" stroke-width="1"/><path d="M4.5 10h15" stroke-width="2.8"/>'
            + '<path d="M4.5 17.5h15" stroke-width="5.5"/></g>')


def g_alpha(ink, solid):
    return ('<path d="M12 3.5a8.5 8.5 0 0 0 0 17z" fill="%s"/>' % ink
            + '<path d="M12 3.5a8.5 8.5 0 0 1 0 17z" fill="%s" fill-opacity="0.3"/>' % ink
            + strokes(ink, '<circle cx="12" cy="12" r="8.5"/>'))


def g_desktop(ink, solid):
    return strokes(ink, '<rect x="2.5" y="3.5" width="19" height="13" rx="2"/><path d="M8.5 21h7M12 16.5V21"/>')


def g_save(ink, solid):
    return strokes(ink, '<path d="M5 3.5h11.5l4 4V19a1.5 1.5 0 0 1-1.5 1.5H5A1.5 1.5 0 0 1 3.5 19V5A1.5 1.5 0 0 1 5 3.5z"/>'
                        '<path d="M8 3.5v4.5h7V3.5"/><rect x="7" y="13" width="10" height="7.5" rx="1"/>')


def g_fold(ink, solid):
    return strokes(ink, '<path d="M5 15.5l7-7 7 7"/>', 2.6)


def g_play(ink, solid):
    return '<path d="M8 4.8l12 7.2-12 7.2z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % (ink, ink)


def g_pause(ink, solid):
    return ('<rect x="6" y="4.5" width="4.2" height="15" rx="1.2" fill="%s"/>' % ink
            + '<rect x="13.8" y="4.5" width="4.2" height="15" rx="1.2" fill="%s"/>' % ink)


def g_stop(ink, solid):
    return '<rect x="5.5" y="5.5" width="13" height="13" rx="2.2" fill="%s"/>' % (ink if solid else RED)


def g_back(ink, solid):
    return strokes(ink, '<path d="M9 4.5L4 9.5l5 5"/><path d="M4 9.5h10.5a5 5 0 0 1 0 10H10"/>')


def g_resolution(ink, solid):
    return strokes(ink, '<rect x="2" y="4.5" width="20" height="15" rx="2"/><path d="M6.5 9v6M10.5 9v6M6.5 12h4"/>'
                        '<path d="M13.5 9v6h1.7a3 3 0 0 0 0-6z"/>', 1.8)


def g_updown(ink, solid):
    return strokes(ink, '<path d="M7.5 9.5L12 5l4.5 4.5M7.5 14.5L12 19l4.5-4.5"/>')


# ---------------------------------------------------------------- documents

def svg(w, h, body, defs=""):
    d = "<defs>%s</defs>" % defs if defs else ""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%s" height="%s" viewBox="0 0 %s %s">'
            '%s%s</svg>\n' % (fmt(w), fmt(h), fmt(w), fmt(h), d, body))


def place(glyph_markup, cx, cy, size):
    s = size / 24.0
    return '<g transform="translate(%s %s) scale(%s)">%s</g>' % (fmt(cx - size / 2), fmt(cy - size / 2),
                                                                 ("%.4f" % s).rstrip("0"), glyph_markup)


def tile(w, h, fill, inset=1.0, opacity=None, stroke=None):
    r = 0.14 * min(w, h)
    extra = ' fill-opacity="%s"' % opacity if opacity is not None else ""
    if stroke:
        extra += ' stroke="%s" stroke-width="1"' % stroke
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s/>' % (
        fmt(inset), fmt(inset), fmt(w - 2 * inset), fmt(h - 2 * inset), fmt(r), fill, extra)


def vgradient(gid, top, bottom):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (gid, top, bottom))


class Sheet:
    def __init__(self):
        self.files = {}

    def add(self, group, name, text):
        key = "%s/%s.svg" % (group, name)
        if key in self.files and self.files[key] != text:
            raise SystemExit("two different drawings for " + key)
        self.files[key] = text

    # Toolbar-style button with the caption underneath the glyph.
    def tool_states(self, w, h, glyph):
        # Qt centres the two-line caption ("text\n") vertically, so its visible
        # line starts just above the middle; the glyph stays above it.
        g = 0.40 * min(w, h)
        cx, cy = w / 2, 0.27 * h
        states = {
            "": svg(w, h, place(glyph(INK, False), cx, cy, g)),
            "_over": svg(w, h, tile(w, h, HOVER) + place(glyph(INK_DARK, False), cx, cy, g)),
        }
        for brand, c in BRANDS.items():
            states["_down@" + brand] = svg(w, h, tile(w, h, c["main"]) + place(glyph(WHITE, True), cx, cy, g))
        return states

    def tool(self, name, glyph, w=75, h=75):
        """Normal and hover in client/, pressed in client/ (Dulmar green) and
        varnel_image/ (Varnel blue)."""
        st = self.tool_states(w, h, glyph)
        self.add("client", name, st[""])
        self.add("client", name + "_over", st["_over"])
        self.add("client", name + "_down", st["_down@dulmar"])
        self.add("varnel_image", name + "_down", st["_down@varnel"])


def draw_all():
    sh = Sheet()

    # -- bottom toolbar of the main window, camera panes, scan window, chooser
    tools = [
        # scan-capture window and main toolbar
        ("status_realitybtn", g_actual), ("status_suitablebtn", g_fit),
        ("status_lrotationbtn", g_rot_left), ("status_rrotationbtn", g_rot_right),
        ("Mirror_lockbtn", g_mirror), ("status_mirrorbtn", g_mirror),
        ("status_photographbtn", g_camera), ("status_cutbtn", g_crop),
        ("status_pdfbtn", g_book),
        # main toolbar only (names follow the button object names)
        ("status_selectcamerabtn", g_doccam), ("status_autofocus", g_focus),
        ("status_screenrecord", g_screen_record), ("status_scanmgr", g_folder_picture),
        ("status_comstudybtn", g_compare), ("snowflake", g_snowflake),
        ("status_lockbtn", g_lock), ("status_unlockbtn", g_unlock),
        # camera pane mode buttons
        ("client_selectcamera", g_camcorder), ("client_local_video", g_video_file),
    ]
    for name, glyph in tools:
        sh.tool(name, glyph)
    # Multi-view chooser buttons are 80 x 80.
    for name, cols, rows in (("status_firstcolbtn", 1, 1), ("status_secondcolbtn", 2, 1),
                             ("status_fourcolbtn", 2, 2), ("status_sixcolbtn", 3, 2),
                             ("status_eightcolbtn", 4, 2)):
        sh.tool(name, grid_glyph(cols, rows), 80, 80)

    # Dulmar freeze button while frozen: the set is named status_lockbtn_down;
    # its own pressed picture previews the release (neutral, open lock).
    d = BRANDS["dulmar"]
    w = h = 75
    g, cx, cy = 0.40 * 75, 37.5, 0.27 * 75
    sh.add("client", "status_lockbtn_down_over", svg(w, h, tile(w, h, d["bright"]) + place(g_lock(WHITE, True), cx, cy, g)))
    sh.add("client", "status_lockbtn_down_down", svg(w, h, tile(w, h, HOVER) + place(g_unlock(INK_DARK, False), cx, cy, g)))

    # Main menu button (120 x 40, caption to the right of the glyph).
    w, h = 120, 40
    gl = lambda ink, solid: place(g_menu(ink, solid), 22, 20, 22)
    sh.add("client", "status_menubtn", svg(w, h, gl(INK, False)))
    sh.add("client", "status_menubtn_over", svg(w, h, tile(w, h, HOVER) + gl(INK_DARK, False)))
    sh.add("client", "status_menubtn_down", svg(w, h, tile(w, h, d["main"]) + gl(WHITE, True)))
    sh.add("varnel_image", "status_menubtn_down", svg(w, h, tile(w, h, BRANDS["varnel"]["main"]) + gl(WHITE, True)))

    # -- small pieces of the bottom bar
    sh.add("client", "status_dpibtnlb", svg(30, 30, place(g_resolution(INK, False), 15, 15, 26)))
    sh.add("client", "client_comboxchoose", svg(20, 30, place(g_updown(INK, False), 10, 15, 18)))
    sh.add("client", "status_thumb", svg(18, 30,
           '<rect x="1.5" y="1.5" width="15" height="27" rx="4.5" fill="%s" stroke="%s" stroke-width="1.5"/>' % (WHITE, LINE)
           + strokes(LINE, '<path d="M6 11.5h6M6 15h6M6 18.5h6"/>', 1.4)))

    # -- no-signal label of a camera pane (white text on it)
    for group, fill in (("client", "#2b333b"), ("varnel_image", BRANDS["varnel"]["dark"])):
        sh.add(group, "client_viewtip4", svg(180, 40,
               '<rect x="0.5" y="0.5" width="179" height="39" rx="8" fill="%s" fill-opacity="0.85"/>' % fill
               + place(g_camera_off(WHITE, True), 22, 20, 22)))

    # -- push buttons with white captions: OK / confirm
    def pill(w, h, brand, state):
        c = BRANDS[brand]
        top, bottom = {"": (c["bright"], c["main"]),
                       "_over": (mix(c["bright"], WHITE, 0.3), c["bright"]),
                       "_down": (c["dark"], c["dark"])}[state]
        return svg(w, h, '<rect x="0.5" y="0.5" width="%s" height="%s" rx="5" fill="url(#g)"/>' % (fmt(w - 1), fmt(h - 1)),
                   vgradient("g", top, bottom))
    for state in ("", "_over", "_down"):
        sh.add("varnel_image", "cs_surebtn" + state, pill(100, 30, "varnel", state))
        sh.add("menu", "cs_surebtn" + state, pill(100, 30, "dulmar", state))
        sh.add("varnel_image", "status_confirmbtn" + state, pill(100, 35, "varnel", state))
        sh.add("client", "status_confirmbtn" + state, pill(100, 35, "dulmar", state))

    # -- radio indicators (15 x 15)
    for group, brand in (("varnel_image", "varnel"), ("menu", "dulmar")):
        c = BRANDS[brand]["main"]
        sh.add(group, "sys_radiobtn", svg(15, 15, '<circle cx="7.5" cy="7.5" r="6.3" fill="%s" stroke="%s" stroke-width="1.3"/>' % (WHITE, LINE)))
        sh.add(group, "sys_radiobtn_down", svg(15, 15, '<circle cx="7.5" cy="7.5" r="6.3" fill="%s" stroke="%s" stroke-width="1.3"/>' % (WHITE, c)
                                              + dot(7.5, 7.5, 3.6, c)))

    # -- dialog close button (45 x 40 on a white title bar)
    w, h = 45, 40
    sh.add("menu", "cs_close", svg(w, h, place(g_close(INK, False), w / 2, h / 2, 20)))
    sh.add("menu", "cs_close_over", svg(w, h, tile(w, h, HOVER) + place(g_close(INK_DARK, False), w / 2, h / 2, 20)))
    sh.add("menu", "cs_close_down", svg(w, h, tile(w, h, RED) + place(g_close(WHITE, True), w / 2, h / 2, 20)))

    # -- folders
    def folder(extra=""):
        return ('<path d="M2.5 6.5a2 2 0 0 1 2-2h4.3l2 2.2h8.7a2 2 0 0 1 2 2v9.8a2 2 0 0 1-2 2h-15a2 2 0 0 1-2-2z" '
                'fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>' % (FOLDER, FOLDER_DARK)
                + '<path d="M2.5 9.6h19" stroke="%s" stroke-width="1.2"/>' % FOLDER_DARK + extra)
    sh.add("menu", "sys_filebtn", svg(30, 30, place(folder(dot(8.5, 15, 1.3, WHITE) + dot(12, 15, 1.3, WHITE) + dot(15.5, 15, 1.3, WHITE)), 15, 15, 28)))
    sh.add("filemgr", "itemicon1", svg(20, 20, place(folder(), 10, 10, 20)))
    sh.add("filemgr", "folderpath", svg(35, 35, place(folder(strokes(WHITE, '<path d="M9.5 16.5l5-5M10.5 11.5h4v4"/>', 1.8)), 17.5, 17.5, 31)))

    # -- file manager thumbnails
    sh.add("filemgr", "iconbtnclose", svg(10, 10, dot(5, 5, 4.8, RED) + place(g_close(WHITE, True), 5, 5, 8.5)))
    sh.add("filemgr", "radiobtn", svg(10, 10, '<circle cx="5" cy="5" r="4.6" fill="%s" stroke="%s" stroke-width="0.7"/>' % (WHITE, LINE)))
    film = ['<rect x="1" y="1" width="78" height="68" rx="8" fill="%s"/>' % INK]
    for i in range(7):
        x = 6 + i * 10.3
        film.append('<rect x="%s" y="5" width="5.5" height="5" rx="1" fill="%s"/>' % (fmt(x), WHITE))
        film.append('<rect x="%s" y="60" width="5.5" height="5" rx="1" fill="%s"/>' % (fmt(x), WHITE))
    film.append('<circle cx="40" cy="35" r="15" fill="%s" fill-opacity="0.18"/>' % WHITE)
    film.append('<path d="M34.5 26.5l15 8.5-15 8.5z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (WHITE, WHITE))
    sh.add("filemgr", "mp4icon", svg(80, 70, "".join(film)))

    # -- window title buttons (35 x 30) on the brand title bar, white glyphs
    w, h = 35, 30
    for name, glyph in (("title_minbtn", g_win_min), ("title_maxbtn", g_win_max),
                        ("title_restorebtn", g_win_restore), ("title_closebtn", g_close)):
        body = place(glyph(WHITE, True), w / 2, h / 2, 17)
        close = name == "title_closebtn"
        sh.add("filemgr", name, svg(w, h, body))
        sh.add("filemgr", name + "_over", svg(w, h, (tile(w, h, RED, 0.5) if close else tile(w, h, WHITE, 0.5, "0.25")) + body))
        sh.add("filemgr", name + "_down", svg(w, h, (tile(w, h, RED_DARK, 0.5) if close else tile(w, h, WHITE, 0.5, "0.42")) + body))

    # -- title bars
    for group, brand in (("varnel_image", "varnel"), ("filemgr", "dulmar")):
        c = BRANDS[brand]
        sh.add(group, "titlebg", svg(64, 40, '<rect width="64" height="40" fill="url(#g)"/>'
                                             '<rect y="39" width="64" height="1" fill="%s"/>' % c["dark"],
                                     vgradient("g", c["bright"], c["main"])))
        sh.add(group, "title_titlebg", svg(400, 40, '<rect x="0" y="5" width="400" height="30" rx="15" fill="%s" fill-opacity="0.55"/>' % c["dark"]))

    # -- logos: an original mark, a lens set into a letter
    def logo_mark(letter, ink):
        if letter == "P":
            mark = strokes(ink, '<path d="M21 48V17h10a10.5 10.5 0 0 1 0 21H21"/>', 6)
            mark += dot(31, 27.5, 3.4, ink)
            # radio waves rising from a point: the camera is wireless
            mark += dot(47, 54, 2.5, ink)
            mark += strokes(ink, '<path d="M43.1 50.1a5.5 5.5 0 0 1 7.8 0"/><path d="M39.6 46.6a10.5 10.5 0 0 1 14.8 0"/>', 3)
        else:
            mark = strokes(ink, '<path d="M19 16h11a16 16 0 0 1 0 32H19z"/>', 6)
            mark += strokes(ink, '<circle cx="29" cy="32" r="7"/>', 3.5) + dot(29, 32, 2.6, ink)
        return mark

    def logo(letter, brand):
        c = BRANDS[brand]
        return svg(64, 64, '<rect x="2" y="2" width="60" height="60" rx="14" fill="url(#g)"/>' + logo_mark(letter, WHITE),
                   vgradient("g", c["bright"], c["dark"]))
    sh.add("client", "Pellix_Wireless_icon", logo("P", "varnel"))
    sh.add("icon", "Dulmar_tio_logo_8", logo("D", "dulmar"))
    sh.add("filemgr", "titlelogo", svg(40, 30, '<g transform="translate(8 0) scale(0.46875)">%s</g>' % logo_mark("D", WHITE)))

    # -- annotation toolbar (55 x 50 tiles on the blue strip; captions under the glyph)
    paint = [("paint_cancelbtn", g_cursor), ("paint_arrowbtn1", g_line), ("paint_curvebtn2", g_pen),
             ("paint_curvebtn3", g_highlighter), ("paint_flashlinebtn", g_flash), ("paint_bkEraserbtn", g_eraser),
             ("paint_clearbtn", g_trash), ("paint_linetypebtn", g_linetype), ("paint_colorbtn", g_palette),
             ("paint_linewidthbtn", g_linewidth), ("paint_alphabtn", g_alpha), ("paint_desktopBtn", g_desktop),
             ("paint_objectBtn", g_doccam), ("paint_savebtn", g_save)]
    w, h = 55, 50
    g, cx, cy = 22, w / 2, 0.35 * h
    for name, glyph in paint:
        sh.add("paint", name, svg(w, h, tile(w, h, PAINT["tile"], 2) + place(glyph(PAINT["glyph"], False), cx, cy, g)))
        sh.add("paint", name + "_over", svg(w, h, tile(w, h, PAINT["over"], 2) + place(glyph(WHITE, True), cx, cy, g)))
        sh.add("paint", name + "_down", svg(w, h, tile(w, h, PAINT["down"], 2, stroke="#9fd4f2") + place(glyph(WHITE, True), cx, cy, g)))
    # Fold button: 15 x 15 on the white title strip.
    w = h = 15
    sh.add("paint", "paint_minbtn", svg(w, h, tile(w, h, HOVER, 0.5) + place(g_fold(INK_DARK, False), 7.5, 7.5, 13)))
    sh.add("paint", "paint_minbtn_over", svg(w, h, tile(w, h, PAINT["glyph"], 0.5) + place(g_fold(WHITE, True), 7.5, 7.5, 13)))
    sh.add("paint", "paint_minbtn_down", svg(w, h, place(g_fold(PAINT["glyph"], False), 7.5, 7.5, 13)))
    sh.add("varnel_image", "paint_minbtn_down", svg(w, h, place(g_fold(PAINT["glyph"], False), 7.5, 7.5, 13)))

    # -- recording bar and media player (40 x 40, no captions)
    w = h = 40
    for group, brand, ink in (("record", "dulmar", INK), ("varnel_image", "varnel", BRANDS["varnel"]["main"])):
        c = BRANDS[brand]
        for name, glyph in (("record_play", g_play), ("record_pause", g_pause), ("record_stop", g_stop)):
            gl = lambda colour, solid, glyph=glyph: place(glyph(colour, solid), 20, 20, 22)
            sh.add(group, name, svg(w, h, tile(w, h, "#eef1f4", stroke="#d5dbe1") + gl(ink, False)))
            sh.add(group, name + "_over", svg(w, h, tile(w, h, c["light"], stroke=c["main"]) + gl(c["main"], False)))
            sh.add(group, name + "_down", svg(w, h, tile(w, h, c["main"]) + gl(WHITE, True)))
    back = lambda colour, solid: place(g_back(colour, solid), 20, 20, 22)
    sh.add("record", "exit", svg(w, h, tile(w, h, "#eef1f4", stroke="#d5dbe1") + back(INK, False)))
    sh.add("record", "exit_over", svg(w, h, tile(w, h, HOVER, stroke=LINE) + back(INK_DARK, False)))
    sh.add("record", "exit_down", svg(w, h, tile(w, h, INK) + back(WHITE, True)))
    return sh.files


def main():
    check = "--check" in sys.argv[1:]
    files = draw_all()
    stale = []
    for rel, text in sorted(files.items()):
        path = OUT / rel
        if path.exists() and path.read_text(encoding="utf-8") == text:
            continue
        stale.append(rel)
        if not check:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    # Drawings this script made earlier but no longer makes.
    made = {p.relative_to(OUT).as_posix() for p in OUT.rglob("*.svg")} if OUT.exists() else set()
    extra = sorted(made - set(files))
    for rel in extra:
        print("hand-made, left alone:", rel)
    if check:
        for rel in stale:
            print("differs:", rel)
        return 1 if stale else 0
    print("%d drawings, %d written" % (len(files), len(stale)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
