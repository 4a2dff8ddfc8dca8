#!/usr/bin/env python3
"""Writes the board's piece art: the SVG parts of every piece skin (its arrow
plate and glyphs, and its own cube-group, wheel, saw, lock, key and special
parts in the skin's palette), the lock count's digits, the neutral shared
pieces, the effect sprites, one skeleton file per skin with its colour skins
and its idle_ and out_ animations per direction, and the skins file that
names each template's variant, skeleton and parts.

Deterministic: the same script writes the same files byte for byte.

    tools/skinart/gen_skin_art.py [ASSETS]      (default: assets/ beside tools/)
    tools/skinart/gen_skin_art.py --check [ASSETS]   exit 1 when ASSETS differ from what it writes

Parts are drawn in white and greys and coloured by the skeleton's palette,
so one drawing serves every colour key and the shading stays the same.
"""
import colorsys
import json
import math
import os
import sys

CHECK = "--check" in sys.argv[1:]
_args = [a for a in sys.argv[1:] if a != "--check"]
ASSETS = _args[0] if _args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
ROOT = ASSETS
SPRITES = os.path.join(ROOT, "Sprites")
SKELETONS = os.path.join(ROOT, "Skeletons")

# Colour keys of the skin colour table, with the hue each starts from.
KEYS = {
    "red": "#E74C3C", "orange": "#F08A24", "yellow": "#F1C40F",
    "green": "#2ECC71", "blue": "#3498DB", "purple": "#9B59B6",
}
DIRECTIONS = {"up": 0, "left": 90, "down": 180, "right": -90}  # degrees, counter-clockwise from up
VECTORS = {"up": (0, 1), "down": (0, -1), "left": (-1, 0), "right": (1, 0)}


STALE = []


def write(path, text):
    if CHECK:
        target = os.path.join(ASSETS, os.path.relpath(path, ROOT))
        try:
            with open(target, newline="") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            STALE.append(os.path.relpath(target, ASSETS))
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


def svg(body, size=128, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}">{d}{body}</svg>\n')


def hexc(r, g, b):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(c * 255))) for c in (r, g, b))


def parse(h):
    return tuple(int(h[i:i + 2], 16) / 255 for i in (1, 3, 5))


def shade(h, light=0.0, sat=1.0, hue=0.0):
    r, g, b = parse(h)
    hh, ll, ss = colorsys.rgb_to_hls(r, g, b)
    hh = (hh + hue) % 1.0
    ll = max(0, min(1, ll + light))
    ss = max(0, min(1, ss * sat))
    return hexc(*colorsys.hls_to_rgb(hh, ll, ss))


def rotate_points(points, degrees, cx=64, cy=64):
    a = math.radians(-degrees)  # SVG y points down: counter-clockwise on screen
    c, s = math.cos(a), math.sin(a)
    out = []
    for x, y in points:
        dx, dy = x - cx, y - cy
        out.append((cx + dx * c - dy * s, cy + dx * s + dy * c))
    return out


def poly(points):
    return "M" + " L".join(f"{x:.2f} {y:.2f}" for x, y in points) + " Z"


# --- glyphs (drawn pointing up, turned per direction) ---------------------------

def glyph_points(style):
    if style == "chunky":  # a bold arrow: head and a short body
        return [(64, 14), (110, 62), (82, 62), (82, 112), (46, 112), (46, 62), (18, 62)]
    if style == "chevron":  # two stacked chevrons drawn as one outline
        return [(64, 12), (112, 60), (112, 84), (64, 40), (16, 84), (16, 60)]
    if style == "triangle":
        return [(64, 16), (114, 100), (14, 100)]
    if style == "fletched":  # an arrow with a feathered tail
        return [(64, 10), (100, 48), (74, 48), (74, 92), (94, 116), (74, 116), (64, 104),
                (54, 116), (34, 116), (54, 92), (54, 48), (28, 48)]
    if style == "rocket":
        return [(64, 8), (84, 34), (84, 86), (104, 112), (78, 104), (64, 118), (50, 104), (24, 112), (44, 86), (44, 34)]
    if style == "slim":
        return [(64, 14), (108, 58), (86, 58), (76, 48), (76, 114), (52, 114), (52, 48), (42, 58), (20, 58)]
    raise ValueError(style)


def glyph_svgs(folder, style, second_chevron=False):
    for name, deg in DIRECTIONS.items():
        pts = rotate_points(glyph_points(style), deg)
        body = f'<path d="{poly(pts)}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>'
        if second_chevron:
            pts2 = rotate_points([(x, y + 40) for x, y in glyph_points("chevron")], deg)
            body += f'<path d="{poly(pts2)}" fill="#FFFFFF" fill-opacity="0.55" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="6" stroke-linejoin="round"/>'
        write(os.path.join(folder, f"glyph_{name}.svg"), svg(body))


# --- plates -------------------------------------------------------------------

def plate_shape(kind, inset=4):
    s = 128 - 2 * inset
    if kind == "round":
        return f'<rect x="{inset}" y="{inset}" width="{s}" height="{s}" rx="30" ry="30"/>'
    if kind == "soft":
        return f'<rect x="{inset}" y="{inset}" width="{s}" height="{s}" rx="44" ry="44"/>'
    if kind == "circle":
        return f'<circle cx="64" cy="64" r="{60 - inset + 4}"/>'
    if kind == "square":
        return f'<rect x="{inset}" y="{inset}" width="{s}" height="{s}" rx="16" ry="16"/>'
    if kind == "octagon":
        c = 30
        a, b = inset, 128 - inset
        pts = [(a + c, a), (b - c, a), (b, a + c), (b, b - c), (b - c, b), (a + c, b), (a, b - c), (a, a + c)]
        return f'<path d="{poly(pts)}" stroke-linejoin="round" stroke-width="8"/>'
    if kind == "leaf":  # two round corners and two sharp ones, like a leaf
        a, b, r, q = inset, 128 - inset, 54, 12
        return (f'<path d="M{a + r} {a} L{b - q} {a} Q{b} {a} {b} {a + q} L{b} {b - r} Q{b} {b} {b - r} {b} '
                f'L{a + q} {b} Q{a} {b} {a} {b - q} L{a} {a + r} Q{a} {a} {a + r} {a} Z"/>')
    raise ValueError(kind)


def fill(shape, attrs):
    return shape.replace("/>", f" {attrs}/>", 1)


def plate_svgs(folder, kind, deco):
    # The face: white at the top to a light grey at the bottom, so the
    # palette colour reads lit from above.
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#DADADA"/></linearGradient>')
    write(os.path.join(folder, "tile.svg"), svg(fill(plate_shape(kind), 'fill="url(#g)"'), defs=defs))
    write(os.path.join(folder, "edge.svg"), svg(fill(plate_shape(kind, 2), 'fill="#FFFFFF"')))
    gloss_defs = ('<linearGradient id="h" x1="0" y1="0" x2="0" y2="1">'
                  '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.75"/>'
                  '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>')
    if kind == "circle":
        gloss = '<ellipse cx="64" cy="36" rx="40" ry="20" fill="url(#h)"/>'
    else:
        gloss = '<rect x="16" y="12" width="96" height="40" rx="18" ry="18" fill="url(#h)"/>'
    write(os.path.join(folder, "gloss.svg"), svg(gloss, defs=gloss_defs))
    if deco == "studs":
        body = "".join(f'<circle cx="{x}" cy="{y}" r="11" fill="#FFFFFF"/><circle cx="{x - 3}" cy="{y - 3}" r="5" fill="#FFFFFF" fill-opacity="0.6"/>'
                       for x, y in ((30, 30), (98, 30), (30, 98), (98, 98)))
    elif deco == "bubbles":
        body = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="none" stroke="#FFFFFF" stroke-width="4"/>'
                       for x, y, r in ((30, 82, 9), (44, 100, 6), (96, 90, 7), (84, 106, 4)))
    elif deco == "veins":
        body = ('<path d="M64 22 L64 106" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>'
                '<path d="M64 46 L42 30 M64 46 L86 30 M64 72 L38 56 M64 72 L90 56 M64 98 L44 84 M64 98 L84 84" '
                'stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" fill="none"/>')
    elif deco == "grid":
        body = ('<path d="M18 43 L110 43 M18 85 L110 85 M43 18 L43 110 M85 18 L85 110" stroke="#FFFFFF" stroke-width="2"/>')
    elif deco == "sun":
        body = ('<circle cx="64" cy="64" r="44" fill="none" stroke="#FFFFFF" stroke-width="6"/>'
                '<circle cx="64" cy="64" r="30" fill="#FFFFFF" fill-opacity="0.5"/>')
    elif deco == "bands":
        body = '<rect x="12" y="88" width="104" height="10" fill="#FFFFFF"/><rect x="12" y="104" width="104" height="6" fill="#FFFFFF"/>'
    else:
        body = ""
    # Every decoration is drawn inside the face (the rasteriser has no clipping).
    write(os.path.join(folder, "deco.svg"), svg(body))


# --- skins ----------------------------------------------------------------------

SKINS = [
    # name, plate kind, glyph style, decoration, colouring
    ("Skin1", "round", "chunky", "", "classic"),
    ("Skin2", "soft", "chunky", "studs", "candy"),
    ("Skin3", "circle", "chevron", "bubbles", "ocean"),
    ("Skin4", "leaf", "slim", "veins", "forest"),
    ("Skin5", "square", "chevron", "grid", "neon"),
    ("Skin6", "octagon", "triangle", "sun", "sunset"),
    ("BowAndArrow", "round", "fletched", "", "classic"),
    ("BoxingGloves", "circle", "triangle", "", "candy"),
    ("Rocket", "soft", "rocket", "bands", "sunset"),
]

# The skin templates, in file order: template path, variant, skeleton (the
# art folder of the same name holds its parts). The skins of the tables
# come first, then one template per variant so a table row can point any
# skin at any variant.
TEMPLATES = [
    ("Skins/Skin1", "TileNodeView", "Skin1"),
    ("Skins/Skin2", "LegoNodeView", "Skin2"),
    ("Skins/Skin3", "CarNodeView", "Skin3"),
    ("Skins/Skin4", "GrassNodeView", "Skin4"),
    ("Skins/Skin5", "AccelerationNodeView", "Skin5"),
    ("Skins/Skin6", "ScalesNodeView", "Skin6"),
    ("Skins/Variants/TileNodeView", "TileNodeView", "Skin1"),
    ("Skins/Variants/LegoNodeView", "LegoNodeView", "Skin2"),
    ("Skins/Variants/AccelerationNodeView", "AccelerationNodeView", "Skin5"),
    ("Skins/Variants/BowAndArrowNodeView", "BowAndArrowNodeView", "BowAndArrow"),
    ("Skins/Variants/BoxingGlovesNodeView", "BoxingGlovesNodeView", "BoxingGloves"),
    ("Skins/Variants/CarNodeView", "CarNodeView", "Skin3"),
    ("Skins/Variants/RocketNodeView", "RocketNodeView", "Rocket"),
    ("Skins/Variants/GrassNodeView", "GrassNodeView", "Skin4"),
    ("Skins/Variants/ScalesNodeView", "ScalesNodeView", "Skin6"),
]


def colours(colouring, key):
    base = KEYS[key]
    if colouring == "classic":
        plate = base
        return dict(plate=plate, edge=shade(plate, -0.2), glyph="#FFFFFF", glyphShadow=shade(plate, -0.3), deco="#FFFFFF")
    if colouring == "candy":
        plate = shade(base, 0.08, 1.1)
        return dict(plate=plate, edge=shade(plate, -0.18, 1.1), glyph="#FFFFFF", glyphShadow=shade(plate, -0.28), deco=shade(plate, 0.22))
    if colouring == "ocean":
        plate = shade(base, -0.02, 0.95, 0.015) if key != "yellow" else shade(base, 0.02, 1.0, -0.01)
        return dict(plate=plate, edge=shade(plate, -0.22), glyph="#FFFFFF", glyphShadow=shade(plate, -0.3), deco=shade(plate, 0.2))
    if colouring == "forest":
        plate = shade(base, -0.05, 0.75) if key != "yellow" else shade(base, -0.02, 0.85, -0.02)
        return dict(plate=plate, edge=shade(plate, -0.2, 0.8), glyph="#FFF8E7", glyphShadow=shade(plate, -0.28), deco=shade(plate, 0.12))
    if colouring == "neon":
        glow = shade(base, 0.08, 1.3)
        return dict(plate="#1B1F3A", edge=glow, glyph=shade(glow, 0.14, 1.2), glyphShadow="#0B0D1C", deco=shade(glow, -0.1))
    if colouring == "sunset":
        plate = shade(base, 0.02, 1.05, -0.02)
        return dict(plate=plate, edge=shade(plate, -0.22, 1.0, -0.03), glyph="#FFFFFF", glyphShadow=shade(plate, -0.32, 1.0, -0.03), deco=shade(plate, 0.16, 1.0, 0.04))
    raise ValueError(colouring)


def skeleton(name, kind, colouring, press_out, leaves_in_place, deco):
    folder = f"Sprites/Skins/{name}"
    neon = colouring == "neon"
    if neon:
        # A lit rim all round a dark face.
        parts = [
            {"name": "shadow", "sprite": f"{folder}/edge", "size": [0.98, 0.9], "position": [0.0, -0.0], "color": "edge", "tint": "#FFFFFF50"},
            {"name": "edge", "sprite": f"{folder}/edge", "size": [0.9, 0.82], "position": [0.0, 0.0], "color": "edge"},
            {"name": "plate", "sprite": f"{folder}/tile", "size": [0.82, 0.74], "position": [0.0, 0.0], "color": "plate"},
        ]
    else:
        parts = [
            {"name": "shadow", "sprite": f"{folder}/edge", "size": [0.94, 0.86], "position": [0.0, -0.05], "tint": "#00000066"},
            {"name": "edge", "sprite": f"{folder}/edge", "size": [0.92, 0.84], "position": [0.0, -0.025], "color": "edge"},
            {"name": "plate", "sprite": f"{folder}/tile", "size": [0.9, 0.8], "position": [0.0, 0.01], "color": "plate"},
        ]
    if deco:
        parts.append({"name": "deco", "sprite": f"{folder}/deco", "size": parts[-1]["size"], "position": parts[-1]["position"], "color": "deco",
                      "tint": "#FFFFFF55" if not neon else "#FFFFFF40"})
    parts += [
        {"name": "gloss", "sprite": f"{folder}/gloss", "size": parts[2]["size"], "position": parts[2]["position"], "tint": "#FFFFFF" if not neon else "#FFFFFF30"},
        {"name": "glyphShadow", "sprite": f"{folder}/glyph_up", "size": [0.6, 0.6], "position": [0.0, -0.03], "color": "glyphShadow",
         "tint": "#FFFFFFB0"},
        {"name": "glyph", "sprite": f"{folder}/glyph_up", "size": [0.6, 0.6], "position": [0.0, 0.0], "color": "glyph"},
    ]
    skins = {key: colours(colouring, key) for key in KEYS}
    palette = {k: "#FFFFFF" for k in ("plate", "edge", "glyph", "glyphShadow", "deco")}
    anims = {}
    for d, (vx, vy) in VECTORS.items():
        sprite = f"{folder}/glyph_{d}"
        flip = [[0, sprite]]
        nudge = 0.035
        anims[f"idle_{d}"] = {"duration": 1.4, "parts": {
            "glyph": {"sprite": flip, "position": [[0, [0, 0]], [0.7, [vx * nudge, vy * nudge]], [1.4, [0, 0]]]},
            "glyphShadow": {"sprite": flip, "position": [[0, [0, -0.03]], [0.7, [vx * nudge, vy * nudge - 0.03]], [1.4, [0, -0.03]]]},
        }}
        if leaves_in_place:
            # The piece leaves where it stands: a hop toward its way, then it
            # shrinks and fades.
            whole = {"scale": [[0, [1, 1]], [0.12, [1.12, 1.12]], [0.45, [0.1, 0.1]]],
                     "alpha": [[0, 1], [0.25, 1], [0.45, 0]],
                     "position": [[0, [0, 0]], [0.45, [vx * 0.35, vy * 0.35]]]}
            out = {p["name"]: dict(whole) for p in parts}
            out["glyph"] = dict(whole, sprite=flip)
            out["glyphShadow"] = dict(whole, sprite=flip)
            anims[f"out_{d}"] = {"duration": 0.45, "parts": out}
        else:
            press = {"scale": [[0, [1, 1]], [0.06, [0.9, 0.9]], [0.2, [0.96, 0.96]]]}
            out = {p["name"]: dict(press) for p in parts if p["name"] not in ("glyph", "glyphShadow", "shadow")}
            out["glyph"] = {"sprite": flip, "scale": press["scale"],
                            "position": [[0, [0, 0]], [0.06, [vx * 0.06, vy * 0.06]], [0.2, [vx * 0.04, vy * 0.04]]]}
            out["glyphShadow"] = {"sprite": flip, "scale": press["scale"],
                                  "position": [[0, [0, -0.03]], [0.06, [vx * 0.06, vy * 0.06 - 0.03]], [0.2, [vx * 0.04, vy * 0.04 - 0.03]]]}
            anims[f"out_{d}"] = {"duration": 0.2, "parts": out}
    data = {"palette": palette, "parts": parts, "skins": skins, "animations": anims}
    write(os.path.join(SKELETONS, f"{name}.json"), json.dumps(data, indent=1) + "\n")


# --- piece parts per skin --------------------------------------------------------

# Each colouring's palette for the board's other pieces: metal (light, dark)
# for wheels, saws and rails, the dark steel and ink around them, the accent
# of padlocks and hazard stripes, the wheel button, the saw's hub, the cube
# group's body and outline, the key, and the colour of the lock's count; the
# rail of a wheel's arm is the ink unless a skin lights it.
PARTS = {
    "classic": dict(metal=("#E9EDF2", "#9AA3AF"), steel="#3B4656", ink="#2B3443", bolt="#5C6675",
                    accent="#F2C230", accentInk="#3A2A00", button="#2EA8C9", buttonInk="#1F6F8B", hub="#E0483E",
                    hazard="#3A4252", pit="#232833", glass="#121726", glassAlpha=0.5, rim="#D5DCE8",
                    line="#F5F0E1", line1="#FFD166", body="#FFFFFF", bodyAlpha=0.16,
                    key="#F5B700", keyInk="#9A6B00", count="#3A2A00"),
    "candy": dict(metal=("#FFF3F8", "#E8A9C8"), steel="#8E3B6A", ink="#6E2A52", bolt="#B65A8E",
                  accent="#FF8CC0", accentInk="#5A1238", button="#FF9ACB", buttonInk="#C2457F", hub="#6FD3FF",
                  hazard="#7A3D63", pit="#4E2140", glass="#3D1030", glassAlpha=0.5, rim="#FFD1E6",
                  line="#FFF0F7", line1="#FF9ACB", body="#FFE4F1", bodyAlpha=0.22,
                  key="#FFC94D", keyInk="#A8642A", count="#5A1238"),
    "ocean": dict(metal=("#E6F7FF", "#7DB4D0"), steel="#0F4C6E", ink="#0A3550", bolt="#2F7FA6",
                  accent="#FFD37A", accentInk="#5A3A05", button="#1FC2C9", buttonInk="#0E7C86", hub="#FF7F50",
                  hazard="#123E5A", pit="#0A2538", glass="#06233A", glassAlpha=0.5, rim="#BDEBFF",
                  line="#D9F6FF", line1="#7FE3F0", body="#BFEFFF", bodyAlpha=0.2,
                  key="#FFD37A", keyInk="#8A5A10", count="#5A3A05"),
    "forest": dict(metal=("#F2E4C9", "#B08D5A"), steel="#5A3E22", ink="#3E2A15", bolt="#7A5A35",
                   accent="#E9C46A", accentInk="#3E2A05", button="#6DAA4F", buttonInk="#3D6E2A", hub="#C0392B",
                   hazard="#4A3A22", pit="#2E2414", glass="#1E1A0E", glassAlpha=0.5, rim="#E9DDBF",
                   line="#F3E9D2", line1="#B5D98A", body="#F3E9D2", bodyAlpha=0.18,
                   key="#E9C46A", keyInk="#7A5A15", count="#3E2A05"),
    "neon": dict(metal=("#9AA6E8", "#3A4272"), steel="#0B0D1C", ink="#05060F", rail="#00E5FF", bolt="#00E5FF",
                 accent="#39FF88", accentInk="#02301A", button="#FF2ED1", buttonInk="#8A0F70", hub="#00E5FF",
                 hazard="#141833", pit="#07091A", glass="#05060F", glassAlpha=0.42, rim="#00E5FF",
                 line="#00E5FF", line1="#FF2ED1", body="#00E5FF", bodyAlpha=0.1,
                 key="#FFE14D", keyInk="#7A5A00", count="#02301A"),
    "sunset": dict(metal=("#FFEBD9", "#D9957A"), steel="#6B2D3F", ink="#4A1C2B", bolt="#A8475E",
                   accent="#FFB347", accentInk="#4A2200", button="#FF6B6B", buttonInk="#B8364A", hub="#7B2CBF",
                   hazard="#5A2A3A", pit="#3A1624", glass="#2A0E1C", glassAlpha=0.5, rim="#FFD8B8",
                   line="#FFE2C4", line1="#FFB347", body="#FFD8B8", bodyAlpha=0.18,
                   key="#FFC857", keyInk="#9A5A10", count="#4A2200"),
}


def outline(kind, inset, attrs):
    """The skin's plate outline inset from the 128 box, with the attributes given."""
    a, b = inset, 128 - inset
    s = b - a
    radius = {"round": 28, "soft": 42, "square": 14}
    if kind in radius:
        r = max(2, radius[kind] - (inset - 4) * 0.5)
        return f'<rect x="{a}" y="{a}" width="{s}" height="{s}" rx="{r:g}" ry="{r:g}" {attrs}/>'
    if kind == "circle":
        return f'<circle cx="64" cy="64" r="{64 - inset}" {attrs}/>'
    if kind == "octagon":
        c = 30 * s / 120
        pts = [(a + c, a), (b - c, a), (b, a + c), (b, b - c), (b - c, b), (a + c, b), (a, b - c), (a, a + c)]
        return f'<path d="{poly(pts)}" stroke-linejoin="round" {attrs}/>'
    if kind == "leaf":
        r, q = 50 * s / 120, 12 * s / 120
        return (f'<path d="M{a + r:g} {a} L{b - q:g} {a} Q{b} {a} {b} {a + q:g} L{b} {b - r:g} Q{b} {b} {b - r:g} {b} '
                f'L{a + q:g} {b} Q{a} {b} {a} {b - q:g} L{a} {a + r:g} Q{a} {a} {a + r:g} {a} Z" {attrs}/>')
    raise ValueError(kind)


def wheel_shape(kind):
    # Wheels stay round except where the skin's plates have corners.
    return kind if kind in ("octagon", "square") else "circle"


def pieces(name, kind, glyph, colouring):
    f = os.path.join(SPRITES, "Skins", name, "Pieces")
    c = PARTS[colouring]
    lo, hi = c["metal"][1], c["metal"][0]
    metal = (f'<linearGradient id="m" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{hi}"/>'
             f'<stop offset="1" stop-color="{lo}"/></linearGradient>')
    # Cube groups: a pale body behind the members, the outline on the group's
    # edges (the stronger line where the skin draws no body).
    write(os.path.join(f, "strange_bg.svg"), svg(
        f'<rect x="0" y="0" width="128" height="128" fill="{c["body"]}" fill-opacity="{c["bodyAlpha"]}"/>'))
    write(os.path.join(f, "strange_line.svg"), svg(f'<rect x="0" y="0" width="128" height="128" rx="10" ry="10" fill="{c["line"]}"/>'))
    write(os.path.join(f, "strange_line_1.svg"), svg(f'<rect x="0" y="0" width="128" height="128" rx="10" ry="10" fill="{c["line1"]}"/>'))
    # The wheel: a disc in the skin's metal, a raised button and the turning arrow.
    ws = wheel_shape(kind)
    bolts = "".join(f'<circle cx="{64 + 44 * math.cos(math.radians(a)):.1f}" cy="{64 + 44 * math.sin(math.radians(a)):.1f}" r="5" fill="{c["bolt"]}"/>'
                    for a in range(45, 360, 90))
    write(os.path.join(f, "wheel_base.svg"), svg(
        outline(ws, 4, 'fill="#000000" fill-opacity="0.35" transform="translate(0 4)"') + outline(ws, 4, f'fill="{c["steel"]}"')
        + outline(ws, 10, 'fill="url(#m)"') + bolts, defs=metal))
    write(os.path.join(f, "wheel_button.svg"), svg(
        f'<circle cx="64" cy="70" r="56" fill="{c["buttonInk"]}"/><circle cx="64" cy="64" r="56" fill="{c["button"]}"/>'
        '<ellipse cx="64" cy="44" rx="38" ry="18" fill="#FFFFFF" fill-opacity="0.35"/>'))
    r = 38
    a0, a1 = math.radians(-60), math.radians(200)
    x0, y0 = 64 + r * math.cos(a0), 64 + r * math.sin(a0)
    x1, y1 = 64 + r * math.cos(a1), 64 + r * math.sin(a1)
    curve = f'M{x0:.1f} {y0:.1f} A{r} {r} 0 1 1 {x1:.1f} {y1:.1f}'
    head = (f'M{x1 - 16:.1f} {y1 - 18:.1f} L{x1 + 20:.1f} {y1 - 2:.1f} L{x1 - 10:.1f} {y1 + 22:.1f} Z')
    turn = f'transform="rotate(-20 {x1:.1f} {y1:.1f})"'
    write(os.path.join(f, "wheel_arrow.svg"), svg(
        f'<path d="{curve}" stroke="{c["buttonInk"]}" stroke-width="22" fill="none" stroke-linecap="round"/>'
        f'<path d="{head}" fill="{c["buttonInk"]}" stroke="{c["buttonInk"]}" stroke-width="8" stroke-linejoin="round" {turn}/>'
        f'<path d="{curve}" stroke="#FFFFFF" stroke-width="13" fill="none" stroke-linecap="round"/>'
        f'<path d="{head}" fill="#FFFFFF" {turn}/>'))
    # One cell of an arm, drawn over the piece it carries: the rail shows in
    # the gaps and as a clasp over each edge, the glyph stays clear.
    rail = c.get("rail", c["ink"])
    write(os.path.join(f, "wheel_line.svg"), svg(
        f'<rect x="46" y="0" width="36" height="30" rx="8" ry="8" fill="{rail}"/>'
        '<rect x="51" y="0" width="26" height="26" rx="6" ry="6" fill="url(#m)"/>'
        f'<rect x="46" y="98" width="36" height="30" rx="8" ry="8" fill="{rail}"/>'
        '<rect x="51" y="102" width="26" height="26" rx="6" ry="6" fill="url(#m)"/>', defs=metal))
    # The saw: a toothed blade around the skin's hub on a hazard plate of the
    # skin's shape.
    teeth = []
    n = 12
    for i in range(n):
        a = 2 * math.pi * i / n
        b = a + math.pi / n
        teeth += [(64 + 58 * math.cos(a), 64 + 58 * math.sin(a)), (64 + 44 * math.cos(b), 64 + 44 * math.sin(b))]
    blade = poly(teeth)
    spokes = "".join(f'<path d="M{64 + 22 * math.cos(math.radians(a)):.1f} {64 + 22 * math.sin(math.radians(a)):.1f} '
                     f'L{64 + 40 * math.cos(math.radians(a)):.1f} {64 + 40 * math.sin(math.radians(a)):.1f}" stroke="{c["bolt"]}" stroke-width="4"/>'
                     for a in range(0, 360, 60))
    write(os.path.join(f, "saw_icon.svg"), svg(
        f'<path d="{blade}" fill="url(#m)" stroke="{c["steel"]}" stroke-width="3" stroke-linejoin="round"/>'
        f'<circle cx="64" cy="64" r="30" fill="{hi}"/>{spokes}<circle cx="64" cy="64" r="18" fill="{c["hub"]}"/>'
        '<circle cx="64" cy="64" r="6" fill="#FFFFFF"/>', defs=metal))
    write(os.path.join(f, "saw_shadow.svg"), svg(f'<path d="{blade}" fill="#000000" fill-opacity="0.45"/>'))
    write(os.path.join(f, "saw_tile.svg"), svg(
        outline(kind, 4, f'fill="{c["hazard"]}"')
        + outline(kind, 11, f'fill="none" stroke="{c["accent"]}" stroke-width="7" stroke-dasharray="14 10" stroke-opacity="0.85"')
        + f'<circle cx="64" cy="64" r="46" fill="{c["pit"]}"/>'))
    # The lock: smoked glass of the skin's shape over the piece (its arrow
    # still shows through) and a padlock in the corner that carries the count.
    shackle = "M78 36 L78 26 C78 6 110 6 110 26 L110 36"
    write(os.path.join(f, "lock.svg"), svg(
        outline(kind, 4, f'fill="{c["glass"]}" fill-opacity="{c["glassAlpha"]}"')
        + outline(kind, 6, f'fill="none" stroke="{c["rim"]}" stroke-width="5"')
        + f'<path d="{shackle}" stroke="{c["accentInk"]}" stroke-width="13" fill="none" stroke-linecap="round"/>'
        f'<path d="{shackle}" stroke="{c["accent"]}" stroke-width="7" fill="none" stroke-linecap="round"/>'
        f'<rect x="64" y="30" width="60" height="52" rx="11" ry="11" fill="{c["accentInk"]}"/>'
        f'<rect x="67" y="33" width="54" height="46" rx="9" ry="9" fill="{c["accent"]}"/>'
        '<rect x="70" y="35" width="48" height="12" rx="6" ry="6" fill="#FFFFFF" fill-opacity="0.35"/>'))
    write(os.path.join(f, "key.svg"), svg(
        f'<path d="M62 62 L114 114 M92 92 L104 80 M104 104 L116 92" stroke="{c["keyInk"]}" stroke-width="22" stroke-linecap="round"/>'
        f'<circle cx="44" cy="44" r="31" fill="{c["keyInk"]}"/>'
        f'<path d="M62 62 L114 114 M92 92 L104 80 M104 104 L116 92" stroke="{c["key"]}" stroke-width="13" stroke-linecap="round"/>'
        f'<circle cx="44" cy="44" r="25" fill="{c["key"]}"/><circle cx="44" cy="44" r="10" fill="{c["ink"]}"/>'
        '<ellipse cx="38" cy="30" rx="12" ry="6" fill="#FFFFFF" fill-opacity="0.45"/>'))
    # The special look is gold in every skin (gold means a reward), cut to
    # the skin's plate, with the skin's own glyph; a deep amber and a white
    # rim with sparkles keep it apart from a yellow plain piece.
    gold = ('<linearGradient id="au" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFEB99"/>'
            '<stop offset="0.5" stop-color="#FFC400"/><stop offset="1" stop-color="#D98200"/></linearGradient>')
    sparkle = "".join(
        f'<path d="M{x} {y - r} L{x + r * 0.3:g} {y - r * 0.3:g} L{x + r} {y} L{x + r * 0.3:g} {y + r * 0.3:g} L{x} {y + r} '
        f'L{x - r * 0.3:g} {y + r * 0.3:g} L{x - r} {y} L{x - r * 0.3:g} {y - r * 0.3:g} Z" fill="#FFFFFF"/>'
        for x, y, r in ((26, 30, 11), (102, 96, 9), (100, 28, 6)))
    write(os.path.join(f, "special.svg"), svg(
        outline(kind, 2, 'fill="#6B3A00" transform="translate(0 5)"') + outline(kind, 2, 'fill="#6B3A00"')
        + outline(kind, 6, 'fill="url(#au)"')
        + '<rect x="18" y="14" width="92" height="34" rx="16" ry="16" fill="#FFFFFF" fill-opacity="0.35"/>'
        + outline(kind, 8, 'fill="none" stroke="#FFFFFF" stroke-width="5"') + sparkle, defs=gold))
    pts = glyph_points(glyph)
    write(os.path.join(f, "special_arrow.svg"), svg(
        f'<path d="{poly([(x, y + 4) for x, y in pts])}" fill="#8A5A00" stroke="#8A5A00" stroke-width="6" stroke-linejoin="round"/>'
        f'<path d="{poly(pts)}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>'))
    return c


# The lock count's digits: white strokes, tinted by each skin's count colour.
DIGITS = {
    "0": "M64 16 C42 16 36 40 36 64 C36 88 42 112 64 112 C86 112 92 88 92 64 C92 40 86 16 64 16 Z",
    "1": "M44 34 L68 14 L68 114",
    "2": "M38 40 C40 22 52 14 66 14 C82 14 92 26 92 40 C92 62 68 78 38 112 L94 112",
    "3": "M38 20 L90 20 L60 56 C80 54 94 66 94 84 C94 102 80 114 62 114 C50 114 42 108 36 100",
    "4": "M76 114 L76 14 L32 84 L98 84",
    "5": "M90 18 L46 18 L40 60 C48 53 56 50 64 50 C82 50 94 64 94 81 C94 100 80 114 62 114 C50 114 42 108 36 100",
    "6": "M86 22 C80 16 72 14 64 14 C46 14 36 34 36 66 C36 96 48 114 66 114 C82 114 94 102 94 84 "
         "C94 66 82 56 66 56 C52 56 40 64 36 76",
    "7": "M34 18 L94 18 L56 114",
    "8": "M64 60 C50 60 42 52 42 38 C42 24 52 15 64 15 C76 15 86 24 86 38 C86 52 78 60 64 60 "
         "C48 60 38 70 38 86 C38 102 50 113 64 113 C78 113 90 102 90 86 C90 70 80 60 64 60 Z",
    "9": "M42 106 C48 112 56 114 64 114 C82 114 92 94 92 62 C92 32 80 14 62 14 C46 14 34 26 34 44 "
         "C34 62 46 72 62 72 C76 72 88 64 92 52",
}


def digits():
    f = os.path.join(SPRITES, "Tile", "Block")
    for d, path in DIGITS.items():
        write(os.path.join(f, f"num_{d}.svg"), svg(
            f'<path d="{path}" fill="none" stroke="#FFFFFF" stroke-width="17" stroke-linecap="round" stroke-linejoin="round"/>'))


def skins_file(palettes):
    rows = []
    for path, variant, art in TEMPLATES:
        rows.append({"path": path, "variant": variant, "skeleton": f"Skeletons/{art}",
                     "pieces": f"Sprites/Skins/{art}/Pieces", "countColor": palettes[art]["count"]})
    write(os.path.join(ROOT, "Json", "Other", "PieceSkins.json"), json.dumps({"templates": rows}, indent=2) + "\n")


# --- neutral pieces (outside any skin) -------------------------------------------

def shared():
    t = os.path.join(SPRITES, "Tile")
    metal = ('<linearGradient id="m" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#E9EDF2"/>'
             '<stop offset="1" stop-color="#9AA3AF"/></linearGradient>')
    # Cube groups: a pale body behind the members, and the outline on its edges.
    write(os.path.join(t, "strange_bg.svg"), svg('<rect x="0" y="0" width="128" height="128" fill="#FFFFFF" fill-opacity="0.16"/>'))
    write(os.path.join(t, "strange_line.svg"), svg('<rect x="0" y="0" width="128" height="128" rx="10" ry="10" fill="#F5F0E1"/>'))
    write(os.path.join(t, "strange_line_1.svg"), svg('<rect x="0" y="0" width="128" height="128" rx="10" ry="10" fill="#FFD166"/>'))
    # The wheel: a steel disc, a raised button and the turning arrow.
    bolts = "".join(f'<circle cx="{64 + 46 * math.cos(math.radians(a)):.1f}" cy="{64 + 46 * math.sin(math.radians(a)):.1f}" r="5" fill="#5C6675"/>'
                    for a in range(45, 360, 90))
    write(os.path.join(t, "wheel_base.svg"), svg(
        f'<circle cx="64" cy="68" r="60" fill="#000000" fill-opacity="0.35"/><circle cx="64" cy="64" r="60" fill="#3B4656"/>'
        f'<circle cx="64" cy="64" r="54" fill="url(#m)"/>{bolts}', defs=metal))
    write(os.path.join(t, "wheel_button.svg"), svg(
        '<circle cx="64" cy="70" r="56" fill="#1F6F8B"/><circle cx="64" cy="64" r="56" fill="#2EA8C9"/>'
        '<ellipse cx="64" cy="44" rx="38" ry="18" fill="#FFFFFF" fill-opacity="0.35"/>'))
    # A clockwise arrow around the centre.
    r = 38
    a0, a1 = math.radians(-60), math.radians(200)
    x0, y0 = 64 + r * math.cos(a0), 64 + r * math.sin(a0)
    x1, y1 = 64 + r * math.cos(a1), 64 + r * math.sin(a1)
    head = rotate_points([(x1, y1 - 22), (x1 + 20, y1 + 6), (x1 - 18, y1 + 10)], 0)
    write(os.path.join(t, "wheel_arrow.svg"), svg(
        f'<path d="M{x0:.1f} {y0:.1f} A{r} {r} 0 1 1 {x1:.1f} {y1:.1f}" stroke="#FFFFFF" stroke-width="14" fill="none" stroke-linecap="round"/>'
        f'<path d="M{x1 - 16:.1f} {y1 - 18:.1f} L{x1 + 20:.1f} {y1 - 2:.1f} L{x1 - 10:.1f} {y1 + 22:.1f} Z" fill="#FFFFFF" transform="rotate(-20 {x1:.1f} {y1:.1f})"/>'))
    # One cell of an arm, drawn over the piece it carries: the rail shows
    # in the gaps and as a clasp over each edge, the glyph stays clear.
    write(os.path.join(t, "wheel_line.svg"), svg(
        '<rect x="46" y="0" width="36" height="30" rx="8" ry="8" fill="#2B3443"/>'
        '<rect x="51" y="0" width="26" height="26" rx="6" ry="6" fill="url(#m)"/>'
        '<rect x="46" y="98" width="36" height="30" rx="8" ry="8" fill="#2B3443"/>'
        '<rect x="51" y="102" width="26" height="26" rx="6" ry="6" fill="url(#m)"/>', defs=metal))
    # The saw: a toothed blade with a red hub on a dark hazard plate.
    teeth = []
    n = 12
    for i in range(n):
        a = 2 * math.pi * i / n
        b = a + math.pi / n
        teeth += [(64 + 58 * math.cos(a), 64 + 58 * math.sin(a)), (64 + 44 * math.cos(b), 64 + 44 * math.sin(b))]
    blade = poly(teeth)
    write(os.path.join(t, "saw_icon.svg"), svg(
        f'<path d="{blade}" fill="url(#m)" stroke="#6B7480" stroke-width="2" stroke-linejoin="round"/>'
        '<circle cx="64" cy="64" r="30" fill="#C9D1DB"/><circle cx="64" cy="64" r="18" fill="#E0483E"/>'
        '<circle cx="64" cy="64" r="6" fill="#FFFFFF"/>'
        + "".join(f'<path d="M{64 + 22 * math.cos(math.radians(a)):.1f} {64 + 22 * math.sin(math.radians(a)):.1f} L{64 + 40 * math.cos(math.radians(a)):.1f} {64 + 40 * math.sin(math.radians(a)):.1f}" stroke="#8A939F" stroke-width="4"/>' for a in range(0, 360, 60)),
        defs=metal))
    write(os.path.join(t, "saw_shadow.svg"), svg(f'<path d="{blade}" fill="#000000" fill-opacity="0.45"/>'))
    write(os.path.join(t, "saw_tile.svg"), svg(
        '<rect x="4" y="4" width="120" height="120" rx="26" ry="26" fill="#3A4252"/>'
        '<rect x="10" y="10" width="108" height="108" rx="22" ry="22" fill="none" stroke="#F2C230" stroke-width="8" '
        'stroke-dasharray="14 10" stroke-opacity="0.8"/>'
        '<circle cx="64" cy="64" r="46" fill="#232833"/>'))
    # The lock: smoked glass over the piece (its arrow still shows through)
    # and a padlock in the corner; the count is written on the padlock.
    write(os.path.join(t, "lock.svg"), svg(
        '<rect x="4" y="4" width="120" height="120" rx="28" ry="28" fill="#121726" fill-opacity="0.5"/>'
        '<rect x="6" y="6" width="116" height="116" rx="26" ry="26" fill="none" stroke="#D5DCE8" stroke-width="5"/>'
        '<path d="M80 36 L80 24 C80 6 112 6 112 24 L112 36" stroke="#3A2A00" stroke-width="12" fill="none" stroke-linecap="round"/>'
        '<path d="M80 36 L80 24 C80 6 112 6 112 24 L112 36" stroke="#F2C230" stroke-width="7" fill="none" stroke-linecap="round"/>'
        '<rect x="68" y="30" width="56" height="48" rx="10" ry="10" fill="#3A2A00"/>'
        '<rect x="71" y="33" width="50" height="42" rx="8" ry="8" fill="#F2C230"/>'
        '<rect x="74" y="35" width="44" height="12" rx="6" ry="6" fill="#FFFFFF" fill-opacity="0.35"/>'))
    write(os.path.join(t, "key.svg"), svg(
        '<circle cx="44" cy="44" r="28" fill="#F5B700" stroke="#9A6B00" stroke-width="6"/><circle cx="44" cy="44" r="11" fill="#2A303C"/>'
        '<path d="M62 62 L114 114 M92 92 L104 80 M104 104 L116 92" stroke="#F5B700" stroke-width="14" stroke-linecap="round"/>'))
    sp = os.path.join(t, "Special")
    gold = ('<linearGradient id="au" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFE58A"/>'
            '<stop offset="0.55" stop-color="#F5B700"/><stop offset="1" stop-color="#C98500"/></linearGradient>')
    write(os.path.join(sp, "special.svg"), svg(
        '<rect x="4" y="8" width="120" height="120" rx="28" ry="28" fill="#8A5A00"/>'
        '<rect x="4" y="4" width="120" height="116" rx="28" ry="28" fill="url(#au)"/>'
        '<rect x="12" y="10" width="104" height="44" rx="20" ry="20" fill="#FFFFFF" fill-opacity="0.45"/>'
        '<rect x="4" y="4" width="120" height="116" rx="28" ry="28" fill="none" stroke="#FFF4C2" stroke-width="4"/>', defs=gold))
    write(os.path.join(sp, "special_arrow.svg"), svg(
        f'<path d="{poly([(x, y + 3) for x, y in glyph_points("chunky")])}" fill="#8A5A00" stroke="#8A5A00" stroke-width="6" stroke-linejoin="round"/>'
        f'<path d="{poly(glyph_points("chunky"))}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>'))


def effects():
    f = os.path.join(SPRITES, "Fx")
    soft = ('<radialGradient id="r"><stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    write(os.path.join(f, "spark.svg"), svg('<path d="M64 4 L76 52 L124 64 L76 76 L64 124 L52 76 L4 64 L52 52 Z" fill="#FFFFFF"/>'))
    write(os.path.join(f, "ring.svg"), svg('<circle cx="64" cy="64" r="52" stroke="#FFFFFF" stroke-width="10" fill="none"/>'))
    write(os.path.join(f, "square.svg"), svg('<rect x="14" y="14" width="100" height="100" rx="22" ry="22" fill="#FFFFFF"/>'))
    write(os.path.join(f, "stud.svg"), svg('<circle cx="64" cy="64" r="56" fill="#FFFFFF"/><circle cx="52" cy="50" r="22" fill="#FFFFFF" fill-opacity="0.6"/>'))
    write(os.path.join(f, "streak.svg"), svg(
        '<rect x="4" y="52" width="120" height="24" rx="12" ry="12" fill="url(#s)"/>',
        defs='<linearGradient id="s"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/><stop offset="1" stop-color="#FFFFFF"/></linearGradient>'))
    star = [(64 + (58 if i % 2 == 0 else 24) * math.cos(math.radians(-90 + 36 * i)),
             64 + (58 if i % 2 == 0 else 24) * math.sin(math.radians(-90 + 36 * i))) for i in range(10)]
    write(os.path.join(f, "star.svg"), svg(f'<path d="{poly(star)}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>'))
    write(os.path.join(f, "smoke.svg"), svg('<circle cx="64" cy="64" r="60" fill="url(#r)"/>', defs=soft))
    write(os.path.join(f, "flame.svg"), svg(
        '<path d="M64 4 C96 44 108 72 96 98 C88 116 76 124 64 124 C52 124 40 116 32 98 C20 72 32 44 64 4 Z" fill="#FF8A1F"/>'
        '<path d="M64 44 C82 70 86 86 80 102 C76 112 70 116 64 116 C58 116 52 112 48 102 C42 86 46 70 64 44 Z" fill="#FFE066"/>'))
    write(os.path.join(f, "leaf.svg"), svg(
        '<path d="M16 112 C16 48 56 12 116 12 C116 72 80 112 16 112 Z" fill="#6CC04A"/>'
        '<path d="M20 108 L96 32" stroke="#3D7F2A" stroke-width="6" stroke-linecap="round"/>'))
    write(os.path.join(f, "shard.svg"), svg('<path d="M20 16 L112 40 L52 116 Z" fill="#FFFFFF"/>'))
    write(os.path.join(f, "trail.svg"), svg(
        '<rect x="0" y="0" width="128" height="128" fill="url(#t)"/>',
        defs='<linearGradient id="t" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/>'
             '<stop offset="0.5" stop-color="#FFFFFF" stop-opacity="1"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>'))


def main():
    palettes = {}
    for name, kind, glyph, deco, colouring in SKINS:
        folder = os.path.join(SPRITES, "Skins", name)
        plate_svgs(folder, kind, deco)
        glyph_svgs(folder, glyph, second_chevron=False)
        skeleton(name, kind, colouring, press_out=True, leaves_in_place=(name == "Skin6"), deco=bool(deco))
        palettes[name] = pieces(name, kind, glyph, colouring)
    skins_file(palettes)
    digits()
    shared()
    effects()
    if CHECK and STALE:
        print("piece art is stale; run tools/skinart/gen_skin_art.py:", *STALE, sep="\n  ")
        sys.exit(1)


if __name__ == "__main__":
    main()
