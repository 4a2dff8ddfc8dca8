#!/usr/bin/env python3
"""Writes the SVG art of the skin board and the reward dialogs under
assets/Sprites: panels and buttons drawn to be sliced (their borders noted
beside each), the skin icons (a small board in each skin's palette) and the
item icons ("Props/Prop<id>"). Run from the repository root."""
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Sprites")


def write(path, w, h, body):
    full = os.path.join(ROOT, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body)
        f.write("</svg>\n")


def grad(id_, top, bottom):
    return (f'  <defs><linearGradient id="{id_}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>\n')


# --- panels and buttons (slice borders in comments) ---------------------------

# Panel: border 48 on every side.
write("Panels/panel", 160, 160,
      '  <rect x="6" y="12" width="148" height="144" rx="40" fill="#2d2a4a" opacity="0.35"/>\n'
      '  <rect x="4" y="4" width="148" height="144" rx="40" fill="#fff8ec" stroke="#6b5fb5" stroke-width="8"/>\n'
      '  <rect x="18" y="18" width="120" height="116" rx="28" fill="none" stroke="#efe6f7" stroke-width="4"/>\n')

# Title band: border 36 left and right, 0 top and bottom.
write("Panels/band", 120, 72,
      grad("g", "#8577d1", "#5a4ea3") +
      '  <rect x="2" y="6" width="116" height="64" rx="30" fill="#3d3575" opacity="0.5"/>\n'
      '  <rect x="2" y="2" width="116" height="64" rx="30" fill="url(#g)"/>\n'
      '  <rect x="16" y="8" width="88" height="14" rx="7" fill="#ffffff" opacity="0.25"/>\n')

# Buttons: border 34 left and right, 30 top and bottom.
for name, top, bottom, edge in [("green", "#6fdc7c", "#2fae4a", "#1f7a33"),
                                ("orange", "#ffc25a", "#f08a1c", "#b3600d"),
                                ("purple", "#9d8ff0", "#6b5fb5", "#463c86"),
                                ("grey", "#d5d2de", "#a9a5b8", "#77738a")]:
    write(f"Panels/button_{name}", 120, 84,
          grad("g", top, bottom) +
          f'  <rect x="2" y="10" width="116" height="72" rx="30" fill="{edge}"/>\n'
          '  <rect x="2" y="2" width="116" height="72" rx="30" fill="url(#g)"/>\n'
          '  <rect x="18" y="8" width="84" height="16" rx="8" fill="#ffffff" opacity="0.35"/>\n')

# Skin slot: border 30.
write("Panels/slot", 120, 120,
      '  <rect x="4" y="8" width="112" height="108" rx="26" fill="#c9bde6"/>\n'
      '  <rect x="4" y="4" width="112" height="108" rx="26" fill="#f4eefb" stroke="#b5a6de" stroke-width="4"/>\n')
# The in-use frame over a slot: border 30.
write("Panels/slot_using", 120, 120,
      '  <rect x="4" y="4" width="112" height="112" rx="26" fill="none" stroke="#f6b400" stroke-width="8"/>\n'
      '  <rect x="10" y="10" width="100" height="100" rx="20" fill="none" stroke="#ffe27a" stroke-width="3"/>\n')

# Round close button.
write("Panels/close", 96, 96,
      '  <circle cx="48" cy="52" r="42" fill="#9b2f25"/>\n'
      '  <circle cx="48" cy="46" r="42" fill="#e74c3c" stroke="#ffffff" stroke-width="6"/>\n'
      '  <path d="M32 30 L64 62 M64 30 L32 62" stroke="#ffffff" stroke-width="11" stroke-linecap="round"/>\n')

# The in-use tick.
write("Panels/using", 64, 64,
      '  <circle cx="32" cy="34" r="28" fill="#1e8549"/>\n'
      '  <circle cx="32" cy="30" r="28" fill="#2ecc71" stroke="#ffffff" stroke-width="4"/>\n'
      '  <path d="M18 31 L28 41 L46 21" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>\n')

# Glow behind a won skin.
rays = "".join(
    f'  <path d="M128 128 L{128 + 124 * __import__("math").cos(a * 0.3927 - 0.09):.1f} {128 + 124 * __import__("math").sin(a * 0.3927 - 0.09):.1f} '
    f'L{128 + 124 * __import__("math").cos(a * 0.3927 + 0.09):.1f} {128 + 124 * __import__("math").sin(a * 0.3927 + 0.09):.1f} Z" fill="#fff3b0" opacity="0.55"/>\n'
    for a in range(16))
write("Rewards/glow", 256, 256,
      '  <defs><radialGradient id="r" cx="0.5" cy="0.5" r="0.5">'
      '<stop offset="0" stop-color="#fff6c8" stop-opacity="1"/><stop offset="0.55" stop-color="#ffd75a" stop-opacity="0.55"/>'
      '<stop offset="1" stop-color="#ffd75a" stop-opacity="0"/></radialGradient></defs>\n' + rays +
      '  <circle cx="128" cy="128" r="124" fill="url(#r)"/>\n')

# Reward cell background.
write("Rewards/cell", 120, 120,
      '  <rect x="4" y="8" width="112" height="108" rx="24" fill="#c9bde6"/>\n'
      '  <rect x="4" y="4" width="112" height="108" rx="24" fill="#ffffff" stroke="#b5a6de" stroke-width="4"/>\n')

# --- skin icons: a 3x3 board in each skin's look ----------------------------------
# The looks follow the piece art (tools/skinart): each skin's tile shape, its
# shading of the six colour keys, and its glyph colours.

import colorsys

KEYS = ["red", "blue", "green", "yellow", "orange", "purple"]
BASE = {"red": "#E74C3C", "orange": "#F08A24", "yellow": "#F1C40F",
        "green": "#2ECC71", "blue": "#3498DB", "purple": "#9B59B6"}


def shade(h, light=0.0, sat=1.0):
    r, g, b = (int(h[i:i + 2], 16) / 255 for i in (1, 3, 5))
    hh, ll, ss = colorsys.rgb_to_hls(r, g, b)
    r, g, b = colorsys.hls_to_rgb(hh, max(0, min(1, ll + light)), max(0, min(1, ss * sat)))
    return "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


def tile(kind, cx, cy, half, fill, extra=""):
    x, y, s = cx - half, cy - half, 2 * half
    if kind == "round":
        return f'<rect x="{x}" y="{y}" width="{s}" height="{s}" rx="{s * 0.23:.1f}" fill="{fill}"{extra}/>'
    if kind == "soft":
        return f'<rect x="{x}" y="{y}" width="{s}" height="{s}" rx="{s * 0.34:.1f}" fill="{fill}"{extra}/>'
    if kind == "circle":
        return f'<circle cx="{cx}" cy="{cy}" r="{half}" fill="{fill}"{extra}/>'
    if kind == "square":
        return f'<rect x="{x}" y="{y}" width="{s}" height="{s}" rx="{s * 0.12:.1f}" fill="{fill}"{extra}/>'
    if kind == "octagon":
        c = s * 0.27
        pts = [(x + c, y), (x + s - c, y), (x + s, y + c), (x + s, y + s - c), (x + s - c, y + s), (x + c, y + s), (x, y + s - c), (x, y + c)]
        return '<path d="M' + " L".join(f"{px:.1f} {py:.1f}" for px, py in pts) + f' Z" fill="{fill}"{extra}/>'
    if kind == "leaf":
        r, q = s * 0.42, s * 0.1
        a, b, c2, d = x, y, x + s, y + s
        return (f'<path d="M{a + r:.1f} {b} L{c2 - q:.1f} {b} Q{c2} {b} {c2} {b + q:.1f} L{c2} {d - r:.1f} Q{c2} {d} {c2 - r:.1f} {d} '
                f'L{a + q:.1f} {d} Q{a} {d} {a} {d - q:.1f} L{a} {b + r:.1f} Q{a} {b} {a + r:.1f} {b} Z" fill="{fill}"{extra}/>')
    raise ValueError(kind)


def colours(look, key):
    base = BASE[key]
    if look == "classic":
        return base, shade(base, -0.2), "#FFFFFF"
    if look == "candy":
        plate = shade(base, 0.08, 1.1)
        return plate, shade(plate, -0.18, 1.1), "#FFFFFF"
    if look == "ocean":
        plate = shade(base, -0.02, 0.95)
        return plate, shade(plate, -0.22), "#FFFFFF"
    if look == "forest":
        plate = shade(base, -0.05, 0.75)
        return plate, shade(plate, -0.2, 0.8), "#FFF8E7"
    if look == "neon":
        glow = shade(base, 0.08, 1.3)
        return "#1B1F3A", glow, glow
    if look == "sunset":
        plate = shade(base, 0.02, 1.05)
        return plate, shade(plate, -0.22), "#FFFFFF"
    raise ValueError(look)


ARROWS = {"up": "M0 -14 L12 2 L5 2 L5 14 L-5 14 L-5 2 L-12 2 Z",
          "right": "M14 0 L-2 12 L-2 5 L-14 5 L-14 -5 L-2 -5 L-2 -12 Z",
          "down": "M0 14 L12 -2 L5 -2 L5 -14 L-5 -14 L-5 -2 L-12 -2 Z",
          "left": "M-14 0 L2 12 L2 5 L14 5 L14 -5 L2 -5 L2 -12 Z"}
LAYOUT = ["up", "right", "up", "left", "down", "right", "up", "left", "down"]
SKINS = {
    # tile shape, colouring, icon background, board
    1: ("round", "classic", "#FFF8EC", "#E8E1F2"),
    2: ("soft", "candy", "#FFE3F1", "#FFC9E2"),
    3: ("circle", "ocean", "#DFF3FF", "#A9D8F2"),
    4: ("leaf", "forest", "#EEF5E2", "#C5DDAA"),
    5: ("square", "neon", "#12142A", "#23274A"),
    6: ("octagon", "sunset", "#FFE6CC", "#FFC39E"),
}
for sid, (kind, look, bg, board) in SKINS.items():
    body = f'  <rect x="4" y="4" width="152" height="152" rx="28" fill="{bg}"/>\n'
    body += f'  <rect x="16" y="16" width="128" height="128" rx="18" fill="{board}"/>\n'
    for i, d in enumerate(LAYOUT):
        cx = 38 + (i % 3) * 42
        cy = 38 + (i // 3) * 42
        plate, edge, glyph = colours(look, KEYS[(i * 5 + sid) % 6])
        if look == "neon":
            body += "  " + tile(kind, cx, cy, 18, edge) + "\n"
            body += "  " + tile(kind, cx, cy, 15, plate) + "\n"
        else:
            body += "  " + tile(kind, cx, cy + 2, 18, edge) + "\n"
            body += "  " + tile(kind, cx, cy, 17, plate) + "\n"
        body += f'  <path transform="translate({cx} {cy}) scale(0.85)" d="{ARROWS[d]}" fill="{glyph}"/>\n'
    write(f"SkinIcon/Skin{sid}", 160, 160, body)

# --- item icons ----------------------------------------------------------------

write("Props/Prop0", 128, 128,  # gold
      '  <circle cx="64" cy="70" r="52" fill="#b36b00"/>\n'
      '  <circle cx="64" cy="64" r="52" fill="#ffc83d" stroke="#e89b0c" stroke-width="8"/>\n'
      '  <circle cx="64" cy="64" r="34" fill="none" stroke="#ffe59a" stroke-width="6"/>\n'
      '  <rect x="56" y="42" width="16" height="44" rx="6" fill="#e89b0c"/>\n')
write("Props/Prop1", 128, 128,  # energy
      '  <circle cx="64" cy="64" r="56" fill="#3aa0ff"/>\n'
      '  <path d="M72 14 L34 72 L60 72 L52 114 L94 52 L66 52 Z" fill="#ffe14d" stroke="#c78a00" stroke-width="5" stroke-linejoin="round"/>\n')
write("Props/Prop2", 128, 128,  # star
      '  <path d="M64 10 L80 46 L118 48 L88 74 L98 112 L64 92 L30 112 L40 74 L10 48 L48 46 Z" fill="#ffcf33" '
      'stroke="#e08a00" stroke-width="6" stroke-linejoin="round"/>\n'
      '  <path d="M64 30 L72 50 L94 52" fill="none" stroke="#fff2b0" stroke-width="5" stroke-linecap="round"/>\n')
write("Props/Prop10", 128, 128,  # hammer
      '  <rect x="56" y="50" width="18" height="70" rx="8" fill="#a0522d" stroke="#6b3419" stroke-width="4"/>\n'
      '  <rect x="20" y="18" width="88" height="40" rx="10" fill="#8e9aaf" stroke="#4f5b70" stroke-width="5"/>\n'
      '  <rect x="28" y="24" width="72" height="10" rx="5" fill="#c9d2e0"/>\n')
write("Props/Prop11", 128, 128,  # undo
      '  <circle cx="64" cy="64" r="56" fill="#6b5fb5"/>\n'
      '  <path d="M44 52 A30 30 0 1 1 50 92" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round"/>\n'
      '  <path d="M22 52 L50 30 L54 66 Z" fill="#ffffff"/>\n')
write("Props/Prop20", 128, 128,  # a skin, where no skin icon is named
      '  <path d="M64 12 C100 12 118 40 116 64 C114 84 96 82 88 90 C80 98 92 116 64 116 C30 116 12 92 12 64 C12 36 34 12 64 12 Z" '
      'fill="#fff8ec" stroke="#6b5fb5" stroke-width="6"/>\n'
      '  <circle cx="42" cy="48" r="10" fill="#E74C3C"/><circle cx="66" cy="36" r="10" fill="#F1C40F"/>\n'
      '  <circle cx="90" cy="50" r="10" fill="#2ECC71"/><circle cx="38" cy="78" r="10" fill="#3498DB"/>\n')
write("Props/Prop30", 128, 128,  # no ads
      '  <rect x="14" y="30" width="100" height="68" rx="14" fill="#ffffff" stroke="#6b5fb5" stroke-width="6"/>\n'
      '  <polygon points="52,46 80,64 52,82" fill="#6b5fb5"/>\n'
      '  <circle cx="64" cy="64" r="54" fill="none" stroke="#e74c3c" stroke-width="10"/>\n'
      '  <path d="M26 26 L102 102" stroke="#e74c3c" stroke-width="10" stroke-linecap="round"/>\n')
write("Props/Prop31", 128, 128,  # unlimited energy
      '  <circle cx="64" cy="64" r="56" fill="#3aa0ff"/>\n'
      '  <path d="M64 64 C52 44 24 44 24 64 C24 84 52 84 64 64 C76 44 104 44 104 64 C104 84 76 84 64 64 Z" '
      'fill="none" stroke="#ffffff" stroke-width="10"/>\n'
      '  <path d="M70 20 L52 50 L64 50 L58 74 L78 44 L66 44 Z" fill="#ffe14d" stroke="#c78a00" stroke-width="3"/>\n')
write("Props/Prop32", 128, 128,  # a raised energy cap
      '  <rect x="30" y="22" width="68" height="96" rx="12" fill="#ffffff" stroke="#3aa0ff" stroke-width="7"/>\n'
      '  <rect x="50" y="10" width="28" height="14" rx="4" fill="#3aa0ff"/>\n'
      '  <rect x="40" y="72" width="48" height="36" rx="6" fill="#2ecc71"/>\n'
      '  <path d="M64 36 L84 58 L72 58 L72 68 L56 68 L56 58 L44 58 Z" fill="#f08a1c"/>\n')

# --- chest parts, white and grey so the chest skins can colour them ---------------

write("Chests/body", 240, 160,
      '  <rect x="4" y="10" width="232" height="146" rx="22" fill="#9a9a9a"/>\n'
      '  <rect x="4" y="4" width="232" height="144" rx="22" fill="#ffffff"/>\n'
      '  <rect x="16" y="20" width="208" height="10" rx="5" fill="#d8d8d8"/>\n'
      '  <rect x="16" y="70" width="208" height="10" rx="5" fill="#d8d8d8"/>\n')
write("Chests/lid", 250, 96,
      '  <path d="M6 92 L6 50 C6 18 40 4 125 4 C210 4 244 18 244 50 L244 92 Z" fill="#ffffff" stroke="#9a9a9a" stroke-width="6"/>\n'
      '  <rect x="14" y="40" width="222" height="10" rx="5" fill="#d8d8d8"/>\n')
write("Chests/band", 60, 160,
      '  <rect x="6" y="0" width="48" height="160" rx="10" fill="#ffffff"/>\n'
      '  <rect x="14" y="0" width="8" height="160" fill="#e6e6e6"/>\n')
write("Chests/lock", 72, 80,
      '  <rect x="6" y="14" width="60" height="60" rx="14" fill="#ffffff" stroke="#9a9a9a" stroke-width="5"/>\n'
      '  <circle cx="36" cy="38" r="8" fill="#6b6b6b"/><rect x="32" y="40" width="8" height="18" rx="3" fill="#6b6b6b"/>\n')
