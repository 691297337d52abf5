#!/usr/bin/env python3
"""Draws the game's pictures (SVG) and writes the skin table and the trail templates.

One look everywhere: a dark night-blue field, neon strokes with soft glows, white cores, glass
panels with rounded corners and one accent colour (cyan). Glows are made of gradients and stacked
translucent shapes only (no filters), so the game's SVG rasteriser draws them as a browser does.
Pictures the game tints (walls, dot glow, background) are drawn in white and grey.

Run from anywhere: python3 resources/Art/make_art.py
Writes Art/{track,dot,skins,background,ui}/*.svg, Art/skins/colors.txt and Trails/trail_N.json.
"""
import colorsys
import json
import math
import sys
from pathlib import Path

ART = Path(__file__).resolve().parent
RESOURCES = ART.parent
sys.path.insert(0, str(RESOURCES.parent / "tools"))
from content_counts import SKIN_COUNT  # noqa: E402  (found through the line above)
import unlock_bar  # noqa: E402

ACCENT = "#3DE0FF"
ACCENT_DEEP = "#1FA8E0"
PINK = "#FF5FA2"
PINK_DEEP = "#E0367E"
GLASS_TOP = "#1A2A5A"
GLASS_BOTTOM = "#0A1230"
EDGE = "#A8DCFF"
ICE = "#9FD8FF"


# ---- small SVG helpers ---------------------------------------------------------------------------

def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"{d}{body}</svg>\n")


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    # Percentages: the game's rasteriser reads bare numbers as pixels, not as fractions of the box.
    return f'<radialGradient id="{gid}" cx="{cx * 100:g}%" cy="{cy * 100:g}%" r="{r * 100:g}%">{s}</radialGradient>'


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return (f'<linearGradient id="{gid}" x1="{x1 * 100:g}%" y1="{y1 * 100:g}%" x2="{x2 * 100:g}%" '
            f'y2="{y2 * 100:g}%">{s}</linearGradient>')


def circle(cx, cy, r, fill="none", stroke=None, sw=0, opacity=1.0, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="{fill}" fill-opacity="{opacity}"{st}{extra}/>'


def ring(cx, cy, r, color, sw, opacity=1.0, extra=""):
    return (f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="none" stroke="{color}" '
            f'stroke-width="{sw:.2f}" stroke-opacity="{opacity}"{extra}/>')


def rect(x, y, w, h, rx, fill, opacity=1.0, stroke=None, sw=0, sop=1.0):
    st = f' stroke="{stroke}" stroke-width="{sw}" stroke-opacity="{sop}"' if stroke else ""
    return (f'<rect x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" rx="{rx:.2f}" ry="{rx:.2f}" '
            f'fill="{fill}" fill-opacity="{opacity}"{st}/>')


def path(d, fill="none", stroke=None, sw=0, opacity=1.0, sop=1.0, cap="round", join="round"):
    st = (f' stroke="{stroke}" stroke-width="{sw:.2f}" stroke-opacity="{sop}" stroke-linecap="{cap}" '
          f'stroke-linejoin="{join}"') if stroke else ""
    return f'<path d="{d}" fill="{fill}" fill-opacity="{opacity}"{st}/>'


def poly(points):
    return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in points) + " Z"


def star_points(cx, cy, r_out, r_in, n, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)), cy + r * math.sin(math.radians(rot + i * 360 / n)))
            for i in range(n)]


def arc(cx, cy, r, a0, a1):
    """An open arc from angle a0 to a1 in degrees (clockwise on screen)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{x0:.2f},{y0:.2f} A{r:.2f},{r:.2f} 0 {large} 1 {x1:.2f},{y1:.2f}"


def glow_stroke(d, color, width, layers=((3.2, 0.10), (2.2, 0.18), (1.5, 0.30)), core=1.0):
    """A neon stroke: wide faint copies under a bright core line."""
    out = [path(d, stroke=color, sw=width * k, sop=a) for k, a in layers]
    out.append(path(d, stroke=color, sw=width, sop=core))
    return "".join(out)


def glow_ring(cx, cy, r, color, width, layers=((3.2, 0.10), (2.2, 0.18), (1.5, 0.30))):
    out = [ring(cx, cy, r, color, width * k, a) for k, a in layers]
    out.append(ring(cx, cy, r, color, width))
    return "".join(out)


def hexcolor(rgb):
    return "#" + "".join(f"{max(0, min(255, round(c * 255))):02X}" for c in rgb)


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) / 255 for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) / 255 for i in (1, 3, 5)]
    return hexcolor([a[i] + (b[i] - a[i]) * t for i in range(3)])


def write(rel, text):
    out = ART / rel
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(text)


# ---- play field ----------------------------------------------------------------------------------

def wall():
    # Drawn stretched to each wall's box, so the shape fills the box: full brightness along the
    # middle, falling to half at the edges, a neon tube whichever way the box is long.
    defs = radial("tube", [(0, "#FFFFFF", 1), (0.42, "#FFFFFF", 1), (0.63, "#FFFFFF", 0.78), (0.7, "#FFFFFF", 0.52),
                           (1, "#FFFFFF", 0.3)], r=0.71)
    return svg(64, 64, rect(0, 0, 64, 64, 0, "url(#tube)"), defs)


def cristal():
    cx, cy = 64, 64
    defs = (radial("halo", [(0, "#7DF9FF", 0.55), (0.5, "#3DE0FF", 0.18), (1, "#3DE0FF", 0)])
            + linear("left", [(0, "#E8FFFF", 1), (1, "#5FE6FF", 1)], 0, 0, 1, 1)
            + linear("right", [(0, "#6FE9FF", 1), (1, "#1596D6", 1)], 0, 0, 1, 1))
    top, mid_l, mid_r, bottom = (cx, 22), (cx - 26, 58), (cx + 26, 58), (cx, 108)
    crown_l, crown_r = (cx - 14, 40), (cx + 14, 40)
    body = circle(cx, cy, 62, "url(#halo)")
    body += path(poly([top, crown_l, mid_l, bottom]), "url(#left)")
    body += path(poly([top, crown_r, mid_r, bottom]), "url(#right)")
    body += path(poly([crown_l, crown_r, (cx, 58)]), "#FFFFFF", opacity=0.55)
    body += path(poly([mid_l, (cx, 58), bottom]), "#BFF6FF", opacity=0.5)
    body += path(poly([top, crown_l, mid_l, bottom, mid_r, crown_r]), stroke="#FFFFFF", sw=2.5, sop=0.85)
    # Sparkle.
    body += path("M92,20 L95,31 L106,34 L95,37 L92,48 L89,37 L78,34 L89,31 Z", "#FFFFFF", opacity=0.95)
    return svg(128, 128, body, defs)


def background_tile():
    # 12 x 16.06 units; two tiles stand 14.6 apart, so everything drawn near one edge is drawn
    # again 14.6 units further on and the overlapping bands match exactly.
    w, h = 1200, 1606
    unit = 100.0  # pixels per world unit
    span = 14.6 * unit
    defs = linear("haze", [(0, "#FFFFFF", 0.0), (0.5, "#FFFFFF", 0.07), (1, "#FFFFFF", 0.0)], 0, 0, 1, 0)
    body = rect(0, 0, w, h, 0, "#B0B0B0")  # the tint sets the hue; the base stays dim
    features = []
    # Faint diagonal light bands.
    for i in range(4):
        y = 120 + i * span / 4
        features.append(("band", y, 180 + 80 * (i % 2)))
    # Stars and dust, placed by a fixed pseudo-random walk so the picture never changes.
    seed = 12345
    def rnd():
        nonlocal seed
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        return seed / (1 << 31)
    for _ in range(90):
        features.append(("star", rnd() * w, rnd() * span, 1.2 + rnd() * 3.2, 0.25 + rnd() * 0.55))

    def draw(f, dy):
        if f[0] == "band":
            _, y, thick = f
            y += dy
            return path(f"M0,{y:.1f} L{w},{y - 260:.1f} L{w},{y - 260 + thick:.1f} L0,{y + thick:.1f} Z",
                        "url(#haze)")
        _, x, y, r, a = f
        y += dy
        return circle(x, y, r * 2.6, "#FFFFFF", opacity=a * 0.18) + circle(x, y, r, "#FFFFFF", opacity=a)

    top_margin = (h - span) / 2  # the overlap band at each end
    for f in features:
        y = f[1] if f[0] == "band" else f[2]
        for dy in (top_margin - span, top_margin, top_margin + span):
            yy = y + dy
            if -300 < yy < h + 300:
                body += draw(f, dy)
    return svg(w, h, body, defs)


def background_light():
    defs = radial("light", [(0, "#FFFFFF", 0.9), (0.4, "#FFFFFF", 0.35), (1, "#FFFFFF", 0)])
    return svg(700, 600, f'<ellipse cx="350" cy="300" rx="350" ry="300" fill="url(#light)"/>', defs)


# ---- the dot -------------------------------------------------------------------------------------

def dot_body():
    defs = (radial("core", [(0, "#FFFFFF", 1), (0.62, "#FFFFFF", 1), (0.8, "#EAF8FF", 0.9), (1, "#FFFFFF", 0)])
            + radial("shine", [(0, "#FFFFFF", 1), (1, "#FFFFFF", 0)], cx=0.38, cy=0.34, r=0.3))
    return svg(128, 128, circle(64, 64, 62, "url(#core)") + circle(52, 48, 16, "url(#shine)", opacity=0.6), defs)


def glow_big():
    defs = radial("halo", [(0, "#FFFFFF", 0.65), (0.35, "#FFFFFF", 0.35), (0.7, "#FFFFFF", 0.1), (1, "#FFFFFF", 0)])
    return svg(256, 256, circle(128, 128, 127, "url(#halo)"), defs)


def glow_middle():
    # Three arcs, so the turning is visible.
    body = "".join(glow_stroke(arc(128, 128, 92, a, a + 80), "#FFFFFF", 7,
                               layers=((3.5, 0.08), (2.2, 0.16), (1.5, 0.3))) for a in (0, 120, 240))
    return svg(256, 256, body)


def glow_small():
    # A ring of six bright beads that spins the other way.
    body = ring(128, 128, 70, "#FFFFFF", 5, 0.3)
    for x, y in regular(128, 128, 70, 6):
        body += circle(x, y, 22, "#FFFFFF", opacity=0.14) + circle(x, y, 12, "#FFFFFF", opacity=0.4)
        body += circle(x, y, 7, "#FFFFFF")
    return svg(256, 256, body)


def glow_circle():
    defs = radial("band", [(0, "#FFFFFF", 0), (0.72, "#FFFFFF", 0), (0.86, "#FFFFFF", 0.9), (0.93, "#FFFFFF", 0.35),
                           (1, "#FFFFFF", 0)])
    return svg(256, 256, circle(128, 128, 127, "url(#band)"), defs)


def particle():
    defs = radial("p", [(0, "#FFFFFF", 1), (0.35, "#FFFFFF", 0.75), (1, "#FFFFFF", 0)])
    return svg(64, 64, circle(32, 32, 31, "url(#p)"), defs)


def spark():
    defs = radial("p", [(0, "#FFFFFF", 0.8), (1, "#FFFFFF", 0)])
    body = circle(32, 32, 18, "url(#p)") + path(poly(star_points(32, 32, 30, 5, 4, -90)), "#FFFFFF")
    return svg(64, 64, body, defs)


def star_particle():
    defs = radial("p", [(0, "#FFFFFF", 0.6), (1, "#FFFFFF", 0)])
    body = circle(32, 32, 30, "url(#p)") + path(poly(star_points(32, 32, 24, 10, 5)), "#FFFFFF")
    return svg(64, 64, body, defs)


def ring_particle():
    return svg(64, 64, glow_ring(32, 32, 20, "#FFFFFF", 4, layers=((2.5, 0.15), (1.6, 0.35))))


# ---- skins ---------------------------------------------------------------------------------------

# One table for the skins: glow colour, the emblem drawn on the dot, and the trail (or none).
SKINS = [
    # (name of the emblem, glow colour)
    ("pearl", "#3DE0FF"), ("ember", "#FF7A3D"), ("lime", "#9BFF4A"), ("rose", "#FF5FA2"),
    ("violet", "#A875FF"), ("gold", "#FFC93D"), ("mint", "#3DFFB5"), ("ruby", "#FF3D5A"),
    ("sky", "#5FA8FF"), ("hex", "#3DFFE8"), ("star", "#FFE15F"), ("diamond", "#C8A0FF"),
    ("ringed", "#FF9A5F"), ("flower", "#FF7AD9"), ("atom", "#5FFF8A"), ("target", "#FF5F5F"),
    ("moon", "#B8C8FF"), ("sun", "#FFB03D"), ("snow", "#BFF4FF"), ("eye", "#7AFFD0"),
    ("heart", "#FF4A8A"), ("bolt", "#F4FF4A"), ("leaf", "#6AE85F"), ("drop", "#4AB8FF"),
    ("crown", "#FFD24A"), ("gear", "#9AB0D0"), ("spiral", "#D05FFF"), ("shield", "#5F8AFF"),
    ("plus", "#FF6A4A"), ("smile", "#FFEF7A"),
]
TRAIL_SKINS = [0, 3, 6, 9, 12, 15, 18, 21, 24, 27]  # skins with their own trail
TRAIL_KINDS = ["stream", "sparks", "bubbles", "ribbon", "stars", "comet", "rings", "dust", "sparks", "stars"]


def skin_svg(index, name, color):
    c = 128
    light = mix(color, "#FFFFFF", 0.55)
    deep = mix(color, "#000000", 0.35)
    defs = (radial("halo", [(0, color, 0.55), (0.55, color, 0.2), (1, color, 0)])
            + radial("core", [(0, "#FFFFFF", 1), (0.45, light, 1), (1, color, 1)], cx=0.42, cy=0.38, r=0.7)
            + radial("orb", [(0, light, 1), (0.7, color, 1), (1, deep, 1)], cx=0.4, cy=0.36, r=0.75))
    halo = circle(c, c, 126, "url(#halo)")
    white = "#FFFFFF"

    def orb(r=56):
        return circle(c, c, r, "url(#orb)") + circle(c - r * 0.3, c - r * 0.35, r * 0.28, white, opacity=0.45)

    if name == "pearl":  # the first skin: the plain white core
        defs += radial("pearl", [(0, "#FFFFFF", 1), (0.6, "#FFFFFF", 1), (0.85, "#E6FAFF", 1), (1, light, 1)],
                       cx=0.45, cy=0.42, r=0.6)
        body = circle(c, c, 58, "url(#pearl)") + ring(c, c, 70, white, 3, 0.5)
    elif name == "ember":
        flame = "M128,52 C152,84 170,104 162,140 C156,170 140,184 128,184 C116,184 100,170 94,140 C88,110 110,96 128,52 Z"
        body = path(flame, "url(#orb)") + path("M128,110 C140,128 146,142 140,158 C136,168 120,168 116,158 C110,142 118,128 128,110 Z",
                                               white, opacity=0.85)
    elif name == "lime":
        body = orb() + "".join(path(arc(c, c, 56, a, a + 50), stroke=white, sw=5, sop=0.7) for a in (200, 20))
    elif name == "rose":
        body = "".join(circle(c + 26 * math.cos(math.radians(a)), c + 26 * math.sin(math.radians(a)), 30, color, opacity=0.55)
                       for a in range(0, 360, 72)) + circle(c, c, 26, "url(#core)")
    elif name == "violet":
        body = orb(50) + glow_ring(c, c, 72, color, 5)
    elif name == "gold":
        body = path(poly(regular(c, c, 62, 8, -90 + 22.5)), "url(#orb)") + circle(c, c, 24, white, opacity=0.8)
    elif name == "mint":
        body = orb(44) + "".join(circle(c + 70 * math.cos(math.radians(a)), c + 70 * math.sin(math.radians(a)), 10, color)
                                 for a in range(0, 360, 45))
    elif name == "ruby":
        body = path(poly([(c, 54), (c + 54, c - 10), (c, 196), (c - 54, c - 10)]), "url(#orb)")
        body += path(poly([(c, 54), (c + 20, c - 10), (c, 196), (c - 20, c - 10)]), white, opacity=0.3)
        body += path(poly([(c - 54, c - 10), (c + 54, c - 10)]), stroke=white, sw=3, sop=0.6)
    elif name == "sky":
        body = orb(54) + path("M92,136 C104,118 118,118 128,128 C138,118 156,118 164,136 Z", white, opacity=0.85)
    elif name == "hex":
        body = path(poly(regular(c, c, 62, 6)), "url(#orb)") + path(poly(regular(c, c, 40, 6)), stroke=white, sw=4, sop=0.8)
    elif name == "star":
        body = path(poly(star_points(c, c + 4, 68, 30, 5)), "url(#orb)") + circle(c, c + 4, 14, white, opacity=0.8)
    elif name == "diamond":
        body = path(poly([(c, 56), (c + 60, c), (c, 200), (c - 60, c)]), "url(#orb)")
        body += path(poly([(c, 56), (c + 60, c), (c, c + 16), (c - 60, c)]), white, opacity=0.25)
    elif name == "ringed":
        body = orb(44) + f'<ellipse cx="{c}" cy="{c}" rx="84" ry="24" fill="none" stroke="{light}" stroke-width="7" ' \
                         f'transform="rotate(-20 {c} {c})"/>'
    elif name == "flower":
        body = "".join(f'<ellipse cx="{c}" cy="{c - 38}" rx="20" ry="38" fill="{color}" fill-opacity="0.8" '
                       f'transform="rotate({a} {c} {c})"/>' for a in range(0, 360, 45)) + circle(c, c, 22, "url(#core)")
    elif name == "atom":
        body = "".join(f'<ellipse cx="{c}" cy="{c}" rx="76" ry="26" fill="none" stroke="{color}" stroke-width="6" '
                       f'transform="rotate({a} {c} {c})"/>' for a in (0, 60, 120)) + circle(c, c, 22, "url(#core)")
    elif name == "target":
        body = (circle(c, c, 62, color) + circle(c, c, 46, "#FFFFFF", opacity=0.9) + circle(c, c, 32, color)
                + circle(c, c, 16, white))
    elif name == "moon":
        body = path("M150,62 A66,66 0 1 0 186,164 A52,52 0 1 1 150,62 Z", "url(#orb)")
        body += circle(168, 84, 5, white) + circle(186, 110, 3, white)
    elif name == "sun":
        body = "".join(path(f"M{c + 50 * math.cos(math.radians(a)):.1f},{c + 50 * math.sin(math.radians(a)):.1f} "
                            f"L{c + 78 * math.cos(math.radians(a)):.1f},{c + 78 * math.sin(math.radians(a)):.1f}",
                            stroke=color, sw=9) for a in range(0, 360, 30)) + orb(42)
    elif name == "snow":
        arms = ""
        for a in range(0, 360, 60):
            ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
            arms += path(f"M{c},{c} L{c + 72 * ca:.1f},{c + 72 * sa:.1f}", stroke=light, sw=8)
            for k in (36, 56):
                px, py = c + k * ca, c + k * sa
                for s in (-1, 1):
                    b = math.radians(a + s * 45)
                    arms += path(f"M{px:.1f},{py:.1f} L{px + 18 * math.cos(b):.1f},{py + 18 * math.sin(b):.1f}",
                                 stroke=light, sw=6)
        body = arms + circle(c, c, 16, white)
    elif name == "eye":
        body = path("M56,128 Q128,52 200,128 Q128,204 56,128 Z", color, opacity=0.9) + circle(c, c, 30, white) \
            + circle(c, c, 16, deep) + circle(c - 8, c - 8, 6, white)
    elif name == "heart":
        body = path("M128,190 C60,144 52,100 76,78 C98,58 120,70 128,90 C136,70 158,58 180,78 C204,100 196,144 128,190 Z",
                    "url(#orb)") + circle(98, 98, 12, white, opacity=0.55)
    elif name == "bolt":
        body = orb(62) + path(poly([(140, 62), (96, 138), (124, 138), (112, 196), (160, 114), (132, 114)]), white,
                              opacity=0.95)
    elif name == "leaf":
        body = path("M70,186 C60,110 110,64 194,60 C194,150 146,192 70,186 Z", "url(#orb)")
        body += path("M74,182 C110,146 140,112 184,68", stroke=white, sw=4, sop=0.75)
    elif name == "drop":
        body = path("M128,50 C160,96 180,122 180,148 C180,178 156,198 128,198 C100,198 76,178 76,148 C76,122 96,96 128,50 Z",
                    "url(#orb)") + circle(108, 146, 12, white, opacity=0.6)
    elif name == "crown":
        body = path(poly([(64, 176), (64, 96), (96, 130), (128, 78), (160, 130), (192, 96), (192, 176)]), "url(#orb)")
        body += "".join(circle(x, 168, 7, white) for x in (96, 128, 160))
    elif name == "gear":
        teeth = "".join(rect(c - 11, c - 76, 22, 26, 4, color) .replace("/>", f' transform="rotate({a} {c} {c})"/>')
                        for a in range(0, 360, 45))
        body = teeth + circle(c, c, 56, "url(#orb)") + circle(c, c, 20, "#0A1230", opacity=0.9)
    elif name == "spiral":
        pts = []
        for i in range(120):
            t = i / 119 * 4 * math.pi
            r = 6 + 11 * t / math.pi * 1.45
            pts.append((c + r * math.cos(t), c + r * math.sin(t)))
        d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts)
        body = glow_stroke(d, color, 8, layers=((2.2, 0.2),)) + circle(c, c, 10, white)
    elif name == "shield":
        body = path("M128,52 L190,76 C190,136 168,176 128,200 C88,176 66,136 66,76 Z", "url(#orb)")
        body += path("M128,76 L168,92 C168,134 152,160 128,176 Z", white, opacity=0.25)
    elif name == "plus":
        body = orb(62) + rect(c - 12, c - 40, 24, 80, 8, white, 0.9) + rect(c - 40, c - 12, 80, 24, 8, white, 0.9)
    elif name == "smile":
        body = orb(62) + circle(106, 112, 9, deep) + circle(150, 112, 9, deep) \
            + path("M98,146 Q128,176 158,146", stroke=deep, sw=9)
    else:
        raise ValueError(name)
    return svg(256, 256, halo + body, defs)


# ---- trails --------------------------------------------------------------------------------------

def rgba(color, alpha=1.0):
    return [round(int(color[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)] + [alpha]


def trail(kind, color):
    base = {"maxParticles": 96, "duration": 1, "looping": True, "playOnAwake": True, "rateOverTime": 50,
            "startLifetime": 0.5, "startSpeed": 0.15, "startSize": 0.4, "startColor": rgba(color),
            "alphaOverLifetime": {"keys": [[0, 0.8, 0, 0], [1, 0, 0, 0]]},
            "sizeOverLifetime": {"keys": [[0, 1, 0, 0], [1, 0.2, 0, 0]]},
            "shapeRadius": 0.05, "simulationSpace": "world", "sprite": "Art/dot/particle.svg",
            "blend": "additive", "sortingOrder": 5}
    shapes = {
        "stream": {},
        "sparks": {"rateOverTime": 40, "startLifetime": 0.45, "startSpeed": 0.9, "startSize": 0.28,
                   "shapeRadius": 0.15, "sprite": "Art/dot/spark.svg",
                   "alphaOverLifetime": {"keys": [[0, 1, 0, 0], [0.6, 0.7, 0, 0], [1, 0, 0, 0]]}},
        "bubbles": {"rateOverTime": 14, "startLifetime": 0.9, "startSpeed": 0.25, "startSize": 0.3,
                    "shapeRadius": 0.2, "sprite": "Art/dot/ring_particle.svg",
                    "sizeOverLifetime": {"keys": [[0, 0.6, 0, 0], [1, 1.6, 0, 0]]}},
        "ribbon": {"maxParticles": 128, "rateOverTime": 90, "startLifetime": 0.7, "startSpeed": 0.05,
                   "startSize": 0.5, "shapeRadius": 0.02,
                   "sizeOverLifetime": {"keys": [[0, 1, 0, 0], [1, 0.5, 0, 0]]}},
        "stars": {"rateOverTime": 22, "startLifetime": 0.7, "startSpeed": 0.4, "startSize": 0.32,
                  "shapeRadius": 0.2, "sprite": "Art/dot/star_particle.svg"},
        "comet": {"maxParticles": 128, "rateOverTime": 80, "startLifetime": 0.35, "startSpeed": 0.05,
                  "startSize": 0.55, "shapeRadius": 0.01,
                  "alphaOverLifetime": {"keys": [[0, 1, 0, 0], [1, 0, 0, 0]]},
                  "sizeOverLifetime": {"keys": [[0, 1, 0, 0], [1, 0.05, 0, 0]]}},
        "rings": {"rateOverTime": 8, "startLifetime": 0.8, "startSpeed": 0, "startSize": 0.5,
                  "sprite": "Art/dot/ring_particle.svg",
                  "sizeOverLifetime": {"keys": [[0, 0.5, 0, 0], [1, 2.2, 0, 0]]},
                  "alphaOverLifetime": {"keys": [[0, 0.9, 0, 0], [1, 0, 0, 0]]}},
        "dust": {"maxParticles": 128, "rateOverTime": 70, "startLifetime": 0.8, "startSpeed": 0.5,
                 "startSize": 0.12, "shapeRadius": 0.25,
                 "alphaOverLifetime": {"keys": [[0, 0.9, 0, 0], [1, 0, 0, 0]]},
                 "sizeOverLifetime": {"keys": [[0, 1, 0, 0], [1, 0.5, 0, 0]]}},
    }
    base.update(shapes[kind])
    return {"name": "Trail", "components": [{"type": "ParticleSystem", **base}]}


# ---- interface -----------------------------------------------------------------------------------

def glass(w, h, rx, inset=0, top=GLASS_TOP, bottom=GLASS_BOTTOM, opacity=0.86, edge=EDGE, edge_opacity=0.45,
          gid="glass"):
    defs = linear(gid, [(0, top, 1), (1, bottom, 1)])
    body = rect(inset, inset, w - 2 * inset, h - 2 * inset, rx, f"url(#{gid})", opacity,
                stroke=edge, sw=3, sop=edge_opacity)
    # A thin highlight just inside the top edge.
    body += path(f"M{inset + rx:.1f},{inset + 6:.1f} L{w - inset - rx:.1f},{inset + 6:.1f}", stroke="#FFFFFF", sw=2,
                 sop=0.18)
    return defs, body


def panel(w, h):
    defs, body = glass(w, h, 56, inset=4)
    return svg(w, h, body, defs)


def pill(w, h, fill_top, fill_bottom, glow, outline=None, fill_opacity=1.0):
    r = h / 2 - 10
    defs = linear("fill", [(0, fill_top, 1), (1, fill_bottom, 1)])
    body = rect(2, 2, w - 4, h - 4, h / 2 - 2, glow, 0.12) + rect(6, 6, w - 12, h - 12, h / 2 - 6, glow, 0.18)
    body += rect(10, 10, w - 20, h - 20, r, "url(#fill)", fill_opacity,
                 stroke=outline or "#FFFFFF", sw=4 if outline else 2, sop=1 if outline else 0.35)
    body += path(f"M{10 + r:.1f},{22:.1f} L{w - 10 - r:.1f},{22:.1f}", stroke="#FFFFFF", sw=3, sop=0.3)
    return svg(w, h, body, defs)


def round_button(size, icon):
    c = size / 2
    defs = linear("glass", [(0, GLASS_TOP, 1), (1, GLASS_BOTTOM, 1)])
    body = circle(c, c, c - 2, ACCENT, opacity=0.10) + circle(c, c, c - 8, "url(#glass)", opacity=0.9)
    body += ring(c, c, c - 8, EDGE, 3, 0.5)
    return svg(size, size, body + icon(c, size), defs)


def gear_icon(c, size, color=ACCENT):
    s = size / 180
    teeth = "".join(rect(c - 10 * s, c - 52 * s, 20 * s, 22 * s, 4 * s, color)
                    .replace("/>", f' transform="rotate({a} {c} {c})"/>') for a in range(0, 360, 45))
    return teeth + ring(c, c, 30 * s, color, 14 * s) + circle(c, c, 9 * s, color)


def palette_icon(c, size):
    s = size / 180
    blob = (f"M{c:.1f},{c - 48 * s:.1f} C{c + 40 * s:.1f},{c - 48 * s:.1f} {c + 52 * s:.1f},{c - 14 * s:.1f} "
            f"{c + 48 * s:.1f},{c + 8 * s:.1f} C{c + 44 * s:.1f},{c + 28 * s:.1f} {c + 18 * s:.1f},{c + 14 * s:.1f} "
            f"{c + 12 * s:.1f},{c + 30 * s:.1f} C{c + 6 * s:.1f},{c + 46 * s:.1f} {c - 10 * s:.1f},{c + 50 * s:.1f} "
            f"{c - 28 * s:.1f},{c + 40 * s:.1f} C{c - 56 * s:.1f},{c + 24 * s:.1f} {c - 52 * s:.1f},{c - 48 * s:.1f} "
            f"{c:.1f},{c - 48 * s:.1f} Z")
    dots = [(-24, -18, "#FF5FA2"), (2, -30, "#FFC93D"), (26, -16, "#9BFF4A"), (-28, 12, "#A875FF")]
    return path(blob, stroke=ACCENT, sw=7 * s, fill=ACCENT, opacity=0.18) + "".join(
        circle(c + x * s, c + y * s, 8 * s, col) for x, y, col in dots)


def heart_path(c, s, dy=0):
    return (f"M{c:.1f},{c + (34 + dy) * s:.1f} C{c - 46 * s:.1f},{c + (4 + dy) * s:.1f} {c - 44 * s:.1f},"
            f"{c - (30 - dy) * s:.1f} {c - 22 * s:.1f},{c - (32 - dy) * s:.1f} C{c - 10 * s:.1f},{c - (33 - dy) * s:.1f} "
            f"{c - 2 * s:.1f},{c - (24 - dy) * s:.1f} {c:.1f},{c - (18 - dy) * s:.1f} C{c + 2 * s:.1f},{c - (24 - dy) * s:.1f} "
            f"{c + 10 * s:.1f},{c - (33 - dy) * s:.1f} {c + 22 * s:.1f},{c - (32 - dy) * s:.1f} C{c + 44 * s:.1f},"
            f"{c - (30 - dy) * s:.1f} {c + 46 * s:.1f},{c + (4 + dy) * s:.1f} {c:.1f},{c + (34 + dy) * s:.1f} Z")


def heart_icon(c, size):
    s = size / 150
    return path(heart_path(c, s * 1.2), PINK, stroke=PINK, sw=3 * s) + circle(c - 16 * s, c - 14 * s, 6 * s, "#FFFFFF",
                                                                             opacity=0.5)


def close_icon(c, size):
    s = size / 130
    k = 22 * s
    return glow_stroke(f"M{c - k:.1f},{c - k:.1f} L{c + k:.1f},{c + k:.1f} M{c + k:.1f},{c - k:.1f} L{c - k:.1f},{c + k:.1f}",
                       ACCENT, 9 * s, layers=((2.0, 0.2),))


def speaker(c, s, color, opacity=1.0):
    return path(poly([(c - 52 * s, c - 18 * s), (c - 30 * s, c - 18 * s), (c - 4 * s, c - 42 * s), (c - 4 * s, c + 42 * s),
                      (c - 30 * s, c + 18 * s), (c - 52 * s, c + 18 * s)]), color, stroke=color, sw=6 * s,
                opacity=opacity, sop=opacity)


def sound_on_icon(c, size):
    s = size / 220
    waves = "".join(path(arc(c - 4 * s, c, r * s, -45, 45), stroke=ACCENT, sw=9 * s) for r in (30, 52))
    return speaker(c, s, ACCENT) + waves


def sound_off_icon(c, size):
    s = size / 220
    cross = path(f"M{c + 22 * s:.1f},{c - 22 * s:.1f} L{c + 62 * s:.1f},{c + 22 * s:.1f} "
                 f"M{c + 62 * s:.1f},{c - 22 * s:.1f} L{c + 22 * s:.1f},{c + 22 * s:.1f}", stroke=PINK, sw=10 * s, sop=0.85)
    return speaker(c, s, ICE, opacity=0.45) + cross


def gem(size=64):
    s = size / 64
    defs = (linear("l", [(0, "#E8FFFF", 1), (1, "#5FE6FF", 1)], 0, 0, 1, 1)
            + linear("r", [(0, "#6FE9FF", 1), (1, "#1596D6", 1)], 0, 0, 1, 1))
    top, cl, cr, ml, mr, bottom = (32, 6), (22, 18), (42, 18), (8, 26), (56, 26), (32, 58)
    sc = lambda pts: [(x * s, y * s) for x, y in pts]
    body = path(poly(sc([top, cl, ml, bottom])), "url(#l)") + path(poly(sc([top, cr, mr, bottom])), "url(#r)")
    body += path(poly(sc([cl, cr, (32, 26)])), "#FFFFFF", opacity=0.6)
    body += path(poly(sc([top, cl, ml, bottom, mr, cr])), stroke="#FFFFFF", sw=1.6 * s, sop=0.9)
    return svg(size, size, body, defs)


def hint_finger():
    # A fingertip pressing down, with two touch ripples.
    finger = ("M44,100 L44,46 C44,38 56,38 56,46 L56,68 C56,62 68,62 68,68 L68,72 C68,66 80,66 80,72 L80,76 "
              "C80,70 92,70 92,78 L92,92 C92,100 88,106 84,108")
    body = ring(50, 28, 16, ICE, 3, 0.5) + ring(50, 28, 26, ICE, 2, 0.25)
    body += path(finger, stroke=ICE, sw=5) + circle(50, 28, 5, "#FFFFFF")
    return svg(110, 110, body)


def circular_arrow(c, r, color, s):
    d = arc(c, c, r, -60, 230)
    end_a = math.radians(230)
    ex, ey = c + r * math.cos(end_a), c + r * math.sin(end_a)
    tx, ty = -math.sin(end_a), math.cos(end_a)  # direction of travel at the end
    nx, ny = math.cos(end_a), math.sin(end_a)
    k = 18 * s
    head = poly([(ex + tx * k * 1.2, ey + ty * k * 1.2), (ex + nx * k, ey + ny * k), (ex - nx * k, ey - ny * k)])
    return glow_stroke(d, color, 12 * s, layers=((2.4, 0.12), (1.6, 0.25))) + path(head, color)


def continue_desc(heart=False):
    c, s = 130, 1.0
    color = PINK if heart else ACCENT
    body = circular_arrow(c, 96, color, s)
    if heart:
        body += path(heart_path(c, 1.5, dy=2), PINK) + circle(c - 20, c - 18, 8, "#FFFFFF", opacity=0.5)
    else:
        defs = radial("g", [(0, "#FFFFFF", 1), (0.35, "#FFFFFF", 1), (0.5, ACCENT, 0.6), (1, ACCENT, 0)])
        return svg(260, 260, body + circle(c, c, 56, "url(#g)"), defs)
    return svg(260, 260, body)


def bar(w, h, top, bottom, glow):
    defs = linear("f", [(0, top, 1), (1, bottom, 1)])
    body = rect(0, 0, w, h, h / 2, glow, 0.25) + rect(3, 3, w - 6, h - 6, (h - 6) / 2, "url(#f)")
    body += path(f"M{h / 2:.1f},{h * 0.32:.1f} L{w - h / 2:.1f},{h * 0.32:.1f}", stroke="#FFFFFF", sw=2, sop=0.35)
    return svg(w, h, body, defs)


def timeline_back():
    return svg(720, 36, rect(1.5, 1.5, 717, 33, 16.5, "#050A1E", 0.85, stroke=EDGE, sw=2, sop=0.3))


def bar_frame():
    w, h = unlock_bar.FRAME_W, unlock_bar.FRAME_H
    inset = unlock_bar.WINDOW_INSET
    body = rect(4, 4, w - 8, h - 8, 30, ACCENT, 0, stroke=ACCENT, sw=8, sop=0.18)
    body += rect(inset, inset, unlock_bar.WINDOW_W, unlock_bar.WINDOW_H, unlock_bar.WINDOW_RADIUS, ACCENT, 0,
                 stroke=ACCENT, sw=4, sop=1.0)
    return svg(w, h, body)


def bar_mask():
    # White: the screen tints it. Rounded as the frame's window, so a partial fill keeps the corners.
    w, h = unlock_bar.WINDOW_W, unlock_bar.WINDOW_H
    return svg(w, h, rect(0, 0, w, h, unlock_bar.WINDOW_RADIUS, "#FFFFFF"))


def marker():
    w, h = 250, 12
    body = rect(0, 2, w, 8, 4, ACCENT, 0.25) + rect(10, 4.5, w - 20, 3, 1.5, "#E8FCFF")
    body += path(poly([(0, 6), (12, 0), (12, 12)]), ACCENT) + path(poly([(w, 6), (w - 12, 0), (w - 12, 12)]), ACCENT)
    return svg(w, h, body)


def ring_icon():
    return svg(70, 70, glow_ring(35, 35, 22, ACCENT, 5, layers=((2.6, 0.12), (1.7, 0.3))))


def lock_icon(size=40, color=ICE, x=0, y=0, scale=1.0, open=False):
    s = size / 40 * scale
    if open:
        # The shackle lifted clear of the body on its left leg, the right one still in the body.
        shackle = (f"M{x + 12 * s:.1f},{y + 11 * s:.1f} L{x + 12 * s:.1f},{y + 8 * s:.1f} "
                   f"A{8 * s:.1f},{8 * s:.1f} 0 0 1 {x + 28 * s:.1f},{y + 8 * s:.1f} L{x + 28 * s:.1f},{y + 18 * s:.1f}")
    else:
        shackle = (f"M{x + 12 * s:.1f},{y + 18 * s:.1f} L{x + 12 * s:.1f},{y + 13 * s:.1f} "
                   f"A{8 * s:.1f},{8 * s:.1f} 0 0 1 {x + 28 * s:.1f},{y + 13 * s:.1f} L{x + 28 * s:.1f},{y + 18 * s:.1f}")
    body = path(shackle, stroke=color, sw=3.5 * s)
    body += rect(x + 8 * s, y + 18 * s, 24 * s, 18 * s, 4 * s, color)
    body += circle(x + 20 * s, y + 26 * s, 2.6 * s, GLASS_BOTTOM) + rect(x + 19 * s, y + 27 * s, 2 * s, 5 * s, 1 * s,
                                                                          GLASS_BOTTOM)
    return body


def skin_cell(kind):
    w, h = 172, 200
    if kind == "locked":
        defs, body = glass(w, h, 26, inset=3, top="#101A3C", bottom="#070C22", opacity=0.9, edge_opacity=0.25)
        body += lock_icon(40, ICE, x=w - 50, y=10, scale=0.9)
    elif kind == "open":
        defs, body = glass(w, h, 26, inset=3, top="#22366E", bottom="#101C46", opacity=0.9, edge_opacity=0.55)
    else:
        defs, body = glass(w, h, 26, inset=6, top="#1E3C7A", bottom="#0E2050", opacity=0.95, edge=ACCENT,
                           edge_opacity=1.0)
        body = rect(1, 1, w - 2, h - 2, 30, ACCENT, 0, stroke=ACCENT, sw=4, sop=0.3) + body
    return svg(w, h, body, defs)


def price_tag():
    return pill(150, 60, "#5FEAFF", ACCENT_DEEP, ACCENT)


def notice_pill():
    # Dark glass behind a short warning, so that it reads over whatever lies under it.
    w, h = 560, 70
    return svg(w, h, rect(1, 1, w - 2, h - 2, h / 2 - 1, GLASS_BOTTOM, 0.92, stroke="#FF6B5C", sw=2, sop=0.8))


def white():
    return svg(16, 16, rect(0, 0, 16, 16, 0, "#FFFFFF"))


UI = {
    "white.svg": white,
    "panel_square.svg": lambda: panel(900, 1040),
    "panel_tall.svg": lambda: panel(960, 1320),
    "panel_store.svg": lambda: panel(1000, 1720),
    "button_primary.svg": lambda: pill(620, 160, "#7BEEFF", ACCENT_DEEP, ACCENT),
    "button_secondary.svg": lambda: pill(620, 130, "#16244E", "#0A1230", ACCENT, outline=ACCENT, fill_opacity=0.85),
    "button_like.svg": lambda: pill(620, 160, "#FF8CC0", PINK_DEEP, PINK),
    "icon_settings.svg": lambda: round_button(180, gear_icon),
    "icon_store.svg": lambda: round_button(180, palette_icon),
    "icon_like.svg": lambda: round_button(150, heart_icon),
    "icon_close.svg": lambda: round_button(130, close_icon),
    "sound_on.svg": lambda: round_button(220, sound_on_icon),
    "sound_off.svg": lambda: round_button(220, sound_off_icon),
    "gem.svg": gem,
    "hint_finger.svg": hint_finger,
    "continue_desc.svg": lambda: continue_desc(False),
    "continue_desc_like.svg": lambda: continue_desc(True),
    "timeline_back.svg": timeline_back,
    "timeline_fill.svg": lambda: bar(720, 36, "#8AF0FF", ACCENT_DEEP, ACCENT),
    "timeline_fill_like.svg": lambda: bar(720, 36, "#FF9CC8", PINK_DEEP, PINK),
    "bar_frame.svg": bar_frame,
    "bar_mask.svg": bar_mask,
    "marker.svg": marker,
    "ring.svg": ring_icon,
    "lock.svg": lambda: svg(40, 40, lock_icon()),
    "lock_open.svg": lambda: svg(40, 40, lock_icon(color=ACCENT, open=True)),
    "notice.svg": notice_pill,
    "skin_cell_locked.svg": lambda: skin_cell("locked"),
    "skin_cell_open.svg": lambda: skin_cell("open"),
    "skin_cell_selected.svg": lambda: skin_cell("selected"),
    "price_tag.svg": price_tag,
}


def needed_ui():
    """The names the screens list in Art/ui/NEEDED.txt, in their order."""
    listed = ART / "ui" / "NEEDED.txt"
    names = []
    if not listed.exists():
        return names
    for line in listed.read_text().splitlines():
        line = line.strip()
        if line and not line.startswith("#"):
            names.append(line.split()[0])
    return names


def main():
    if len(SKINS) != SKIN_COUNT:
        raise SystemExit(f"the skin table has {len(SKINS)} skins; the game has {SKIN_COUNT}")
    write("track/wall.svg", wall())
    write("track/cristal.svg", cristal())
    write("background/tile.svg", background_tile())
    write("background/light.svg", background_light())
    write("dot/body.svg", dot_body())
    write("dot/glow_1.svg", glow_big())
    write("dot/glow_2.svg", glow_middle())
    write("dot/glow_3.svg", glow_small())
    write("dot/glow_circle.svg", glow_circle())
    write("dot/particle.svg", particle())
    write("dot/spark.svg", spark())
    write("dot/star_particle.svg", star_particle())
    write("dot/ring_particle.svg", ring_particle())

    table = ["# index glow_colour trail_template_or_-  (written by make_art.py)"]
    for index, (name, color) in enumerate(SKINS):
        write(f"skins/skin_{index}.svg", skin_svg(index, name, color))
        trail_path = "-"
        if index in TRAIL_SKINS:
            n = TRAIL_SKINS.index(index)
            trail_path = f"Trails/trail_{n}"
            out = RESOURCES / f"{trail_path}.json"
            out.parent.mkdir(parents=True, exist_ok=True)
            out.write_text(json.dumps(trail(TRAIL_KINDS[n], color), indent=1) + "\n")
        table.append(f"{index} {color} {trail_path}")
    write("skins/colors.txt", "\n".join(table) + "\n")

    missing = [n for n in needed_ui() if n not in UI]
    for name, draw in UI.items():
        write(f"ui/{name}", draw())
    if missing:
        print("not drawn yet (listed in ui/NEEDED.txt):", ", ".join(missing))
    print(f"wrote {len(SKINS)} skins, {len(TRAIL_SKINS)} trails and {len(UI)} interface pictures")


if __name__ == "__main__":
    main()
