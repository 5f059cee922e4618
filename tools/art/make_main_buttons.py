#!/usr/bin/env python3
"""Writes the SVG sources of the three big illustrated main-scene buttons
(tools/art/Main/ButtonExplore.svg, ButtonMasses.svg, ButtonSizes.svg): one
shared disc with a rim, a lip and a shadow, and an illustration on each.

    python3 tools/art/make_main_buttons.py && tools/art/render.sh

Python 3 standard library only; the output is the same on every run.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
NAVY = "#0B1026"
INK = "#2B3A67"
W = H = 440
CX, CY = 220, 214        # disc centre (a little above the canvas centre: the lip hangs below)
R = 184                  # disc radius including the rim

DISCS = {
    # light centre, edge, rim, lip
    "Explore": ("#8EDCFA", "#2F8FDB", "#C8EEFF", "#1E66A8"),
    "Masses": ("#FFA79E", "#E9495A", "#FFD3CD", "#B03345"),
    "Sizes": ("#8AEBDD", "#1FA597", "#C9F7F0", "#137A70"),
}


def planet(cx, cy, r, top, bottom, gid, bands=None, extra=""):
    """An outlined planet with a gradient, optional bands and a shine."""
    out = [f'  <linearGradient id="{gid}" x1="0.2" y1="0" x2="0.7" y2="1" gradientUnits="objectBoundingBox">'
           f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>\n',
           f'  <clipPath id="{gid}c"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath>\n']
    defs = "".join(out)
    body = f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{gid})"/>\n'
    if bands:
        body += f'  <g clip-path="url(#{gid}c)">\n'
        for (dy, h, colour, op) in bands:
            body += (f'    <path d="M{cx - r - 4} {cy + dy * r:.1f} Q{cx} {cy + dy * r - h * r * 0.6:.1f} {cx + r + 4} {cy + dy * r:.1f} '
                     f'L{cx + r + 4} {cy + (dy + h) * r:.1f} Q{cx} {cy + (dy + h) * r - h * r * 0.6:.1f} {cx - r - 4} {cy + (dy + h) * r:.1f} Z" '
                     f'fill="{colour}" fill-opacity="{op}"/>\n')
        body += '  </g>\n'
    body += extra
    # terminator shade on the lower right, then the outline and a shine
    body += (f'  <path d="M{cx + r * 0.94:.1f} {cy - r * 0.34:.1f} A{r} {r} 0 0 1 {cx - r * 0.34:.1f} {cy + r * 0.94:.1f} '
             f'A{r * 1.05:.1f} {r * 1.05:.1f} 0 0 0 {cx + r * 0.94:.1f} {cy - r * 0.34:.1f} Z" fill="{NAVY}" fill-opacity="0.16"/>\n')
    body += f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{INK}" stroke-width="7"/>\n'
    body += (f'  <path d="M{cx - r * 0.62:.1f} {cy - r * 0.28:.1f} A{r * 0.68:.1f} {r * 0.68:.1f} 0 0 1 {cx - r * 0.18:.1f} {cy - r * 0.64:.1f}" '
             f'fill="none" stroke="#FFFFFF" stroke-opacity="0.75" stroke-width="{max(5, r * 0.12):.0f}" stroke-linecap="round"/>\n')
    return defs, body


def sparkle(x, y, s, colour="#FFFFFF", op=1.0):
    k = s * 0.2
    return (f'  <path d="M{x} {y - s} Q{x + k:.1f} {y - k:.1f} {x + s} {y} Q{x + k:.1f} {y + k:.1f} {x} {y + s} '
            f'Q{x - k:.1f} {y + k:.1f} {x - s} {y} Q{x - k:.1f} {y - k:.1f} {x} {y - s} Z" fill="{colour}" fill-opacity="{op}"/>\n')


def explore():
    d1, b1 = planet(CX, CY - 6, 82, "#FFD36B", "#FF7A45", "pl",
                    bands=[(-0.25, 0.18, "#FFFFFF", 0.35), (0.25, 0.2, "#D9483B", 0.35)],
                    extra=(f'  <circle cx="{CX + 30}" cy="{CY - 40}" r="11" fill="#D9483B" fill-opacity="0.35"/>\n'
                           f'  <circle cx="{CX - 36}" cy="{CY + 34}" r="8" fill="#D9483B" fill-opacity="0.3"/>\n'))
    orbit = f'transform="translate({CX} {CY + 4}) rotate(-16)"'
    back = (f'  <ellipse {orbit} cx="0" cy="0" rx="156" ry="50" fill="none" stroke="#FFFFFF" stroke-opacity="0.9" '
            'stroke-width="9" stroke-dasharray="1 20" stroke-linecap="round"/>\n')
    front = (f'  <g {orbit}>\n'
             '    <path d="M-156 0 A156 50 0 0 0 156 0" fill="none" stroke="#FFFFFF" stroke-width="9" '
             'stroke-dasharray="1 20" stroke-linecap="round"/>\n'
             # a little moon travelling on the orbit
             f'    <circle cx="112" cy="35" r="24" fill="#FFF1A8" stroke="{INK}" stroke-width="6"/>\n'
             f'    <circle cx="104" cy="30" r="5" fill="#E8C24A"/><circle cx="120" cy="42" r="4" fill="#E8C24A"/>\n'
             '  </g>\n')
    body = (back + b1 + front
            + sparkle(112, 104, 14) + sparkle(334, 110, 10) + sparkle(318, 326, 12, "#FFF3B0") + sparkle(120, 318, 8))
    return d1, body


def masses():
    pivot = (CX, CY + 28)
    # beam tilted: the big planet's side is lower
    lx, ly = CX - 98, pivot[1] + 20
    rx, ry = CX + 98, pivot[1] - 20
    d1, b1 = planet(lx, ly - 12 - 52, 52, "#9FE6FF", "#3D6FE0", "big",
                    bands=[(-0.35, 0.16, "#FFFFFF", 0.35), (0.15, 0.22, "#2A4FB8", 0.4)])
    d2, b2 = planet(rx, ry - 12 - 28, 28, "#FFF1A8", "#FFB72E", "small")
    stand = (f'  <path d="M{CX - 64} {CY + 150} Q{CX - 60} {CY + 124} {CX - 30} {CY + 122} H{CX + 30} '
             f'Q{CX + 60} {CY + 124} {CX + 64} {CY + 150} Z" fill="#FFFFFF" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>\n'
             f'  <rect x="{CX - 11}" y="{pivot[1]}" width="22" height="{CY + 124 - pivot[1]}" fill="#FFFFFF" stroke="{INK}" stroke-width="7"/>\n')
    beam = (f'  <path d="M{lx} {ly} L{rx} {ry}" stroke="{INK}" stroke-width="24" stroke-linecap="round"/>\n'
            f'  <path d="M{lx} {ly} L{rx} {ry}" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round"/>\n')
    plates = ""
    for (x, y) in ((lx, ly), (rx, ry)):
        plates += (f'  <path d="M{x} {y} V{y - 12}" stroke="{INK}" stroke-width="7"/>\n'
                   f'  <path d="M{x - 50} {y - 26} Q{x} {y + 2} {x + 50} {y - 26} Z" fill="#FFFFFF" stroke="{INK}" '
                   'stroke-width="7" stroke-linejoin="round"/>\n')
    hub = (f'  <circle cx="{pivot[0]}" cy="{pivot[1]}" r="17" fill="#FFD34D" stroke="{INK}" stroke-width="7"/>\n')
    # little weight marks: the heavy side "presses down"
    # the planets sit in the bowls: planets first, bowls in front
    body = stand + beam + hub + b1 + b2 + plates + sparkle(332, 112, 12) + sparkle(112, 94, 9, "#FFF3B0")
    return d1 + d2, body


def sizes():
    base = CY + 88
    d1, b1 = planet(CX - 116, base - 24, 24, "#FFC2BA", "#F25563", "p1")
    d2, b2 = planet(CX - 46, base - 40, 40, "#FFF1A8", "#FFB72E", "p2",
                    bands=[(0.2, 0.2, "#E89A1E", 0.35)])
    d3, b3 = planet(CX + 66, base - 66, 66, "#D7C9FF", "#6C5CE7", "p3",
                    bands=[(-0.4, 0.16, "#FFFFFF", 0.3), (0.05, 0.18, "#4B3BC4", 0.35), (0.45, 0.12, "#4B3BC4", 0.3)])
    ground = (f'  <path d="M{CX - 140} {base + 6} H{CX + 140}" stroke="#FFFFFF" stroke-opacity="0.9" stroke-width="10" stroke-linecap="round"/>\n')
    # a rising dotted arrow: small, bigger, biggest
    arrow = (f'  <path d="M{CX - 120} {base - 70} Q{CX - 70} {base - 140} {CX + 2} {base - 152}" fill="none" stroke="#FFFFFF" '
             'stroke-width="9" stroke-dasharray="1 18" stroke-linecap="round"/>\n'
             f'  <path d="M{CX - 12} {base - 168} L{CX + 10} {base - 153} L{CX - 10} {base - 134}" fill="none" stroke="#FFFFFF" '
             'stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>\n')
    body = ground + arrow + b1 + b2 + b3 + sparkle(330, 100, 12) + sparkle(96, 150, 8, "#FFF3B0")
    return d1 + d2 + d3, body


def disc(name, illus_defs, illus_body):
    light, edge, rim, lip = DISCS[name]
    defs = (f'    <filter id="shadow" filterUnits="userSpaceOnUse" x="0" y="0" width="{W}" height="{H}">'
            '<feGaussianBlur stdDeviation="8"/></filter>\n'
            f'    <radialGradient id="face" cx="0.45" cy="0.35" r="0.7"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="1" stop-color="{edge}"/></radialGradient>\n'
            + illus_defs)
    body = (f'  <circle cx="{CX}" cy="{CY + 18}" r="{R}" fill="{NAVY}" fill-opacity="0.45" filter="url(#shadow)"/>\n'
            f'  <circle cx="{CX}" cy="{CY + 10}" r="{R}" fill="{lip}"/>\n'
            f'  <circle cx="{CX}" cy="{CY}" r="{R}" fill="{rim}"/>\n'
            f'  <circle cx="{CX}" cy="{CY}" r="{R - 12}" fill="url(#face)"/>\n'
            f'  <circle cx="{CX}" cy="{CY}" r="{R - 12}" fill="none" stroke="{NAVY}" stroke-opacity="0.12" stroke-width="6"/>\n'
            + illus_body)
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            '  <!-- Generated by tools/art/make_main_buttons.py; edit that script, not this file. -->\n'
            f'  <defs>\n{defs}  </defs>\n{body}</svg>\n')
    path = os.path.join(HERE, "Main", f"Button{name}.svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    disc("Explore", *explore())
    disc("Masses", *masses())
    disc("Sizes", *sizes())


if __name__ == "__main__":
    main()
