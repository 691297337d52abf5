#!/usr/bin/env python3
"""Writes the track block templates resources/LevelPrefabs/level_block_N.json and, for every
unlockable block (9 and up), its picture resources/Art/blocks/block_N.svg.

Every block is 10 units tall and centred on its origin. Full-height side walls frame the track at
x = +-4.1..4.5; obstacles stay inside y = -3.3..3.3, so the bands at the top and bottom edges are
open across the whole track and any block joins any other. The start block also carries a floor:
its side walls drawn on below its bottom edge, picture only, so that the waiting screen shows the
track reaching the bottom of the screen while play meets the same colliders. Run from the
repository root:

    python3 tools/make_blocks.py
"""
import json
import math
import os

import unlock_bar

HALF_HEIGHT = 5.0
INNER = 4.1          # inner face of the side walls
OUTER = 4.5          # outer face of the side walls
THICK = 0.35         # obstacle bar thickness
OBSTACLE_REACH = 3.3 # obstacles stay within this height of the origin
WALL_SPRITE = "Art/track/wall.svg"
FLOOR_DEPTH = 2 * HALF_HEIGHT  # the start block's floor reaches one block's height below it

# Wall tints by difficulty: calm cyan for the base blocks, warmer for the unlockable ones.
TINTS = ["#3CF2FF", "#52B8FF", "#8A7CFF", "#C466FF", "#FF5CD6", "#FF6B8A", "#FF9E4A"]


def bar(x1, x2, y):
    """A horizontal bar from x1 to x2 at height y."""
    return box((x1 + x2) / 2, y, abs(x2 - x1), THICK, 0)


def box(cx, cy, w, h, angle):
    return {"cx": cx, "cy": cy, "w": w, "h": h, "angle": angle}


def gate(y, centre, width):
    """A row across the track with one opening of `width` centred on `centre`."""
    left, right = centre - width / 2, centre + width / 2
    walls = []
    if left > -INNER + 0.05:
        walls.append(bar(-INNER, left, y))
    if right < INNER - 0.05:
        walls.append(bar(right, INNER, y))
    return walls


def slant(from_left, y, length, angle):
    """A bar leaning out of a side wall, its foot on the wall at height y."""
    rad = math.radians(angle)
    dx, dy = math.cos(rad) * length / 2, math.sin(rad) * length / 2
    if from_left:
        return box(-INNER + dx, y + dy, length, THICK, angle)
    return box(INNER - dx, y + dy, length, THICK, -angle)


def diamond(cx, cy, size):
    return box(cx, cy, size, size, 45)


def zigzag(rows, width, side):
    """`rows` gates spread over the middle of the block, openings alternating left and right."""
    ys = [0.0] if rows == 1 else [-2.7 + 5.4 * i / (rows - 1) for i in range(rows)]
    walls, points = [], []
    for i, y in enumerate(ys):
        centre = side * (1 if i % 2 == 0 else -1)
        walls += gate(y, centre, width)
        points.append((centre, y))
    return walls, points


def blocks():
    """(walls, crystal points, is start block) for every block, in template order."""
    out = []
    # 0: the start block: the dot waits at (0, -1); only two small deflectors high in the corners.
    out.append(([slant(True, 2.4, 1.6, 20), slant(False, 2.4, 1.6, 20)], [(0, 2.0), (-2.2, 0.5), (2.2, 0.5)], True))
    # 1: two half bars, staggered; the straight way up stays open.
    out.append(([bar(-INNER, -0.9, 1.3), bar(0.9, INNER, -1.3)], [(0, 0), (-2.5, -1.3), (2.5, 1.3)], False))
    # 2: a diamond in the middle with stubs on the walls.
    out.append(([diamond(0, 0, 1.6), bar(-INNER, -3.0, 0), bar(3.0, INNER, 0)], [(-1.9, 0), (1.9, 0), (0, 2.3)], False))
    # 3: one gate, wide.
    out.append((gate(0, -1.4, 2.8), [(-1.4, 0), (2.2, 2.0), (2.2, -2.0)], False))
    # 4: two gates, a wide zigzag.
    w, p = zigzag(2, 2.7, -1.9)
    out.append((w, p + [(0, 0)], False))
    # 5: two slanted deflectors.
    out.append(([slant(True, -1.8, 4.2, 22), slant(False, 0.4, 4.2, 22)], [(1.6, -2.2), (-1.6, 2.2), (0, 0.2)], False))
    # 6: three square pillars.
    out.append(([box(-2.5, 1.4, 1.2, 1.2, 0), box(0, -1.2, 1.2, 1.2, 0), box(2.5, 1.4, 1.2, 1.2, 0)],
                [(-1.25, 1.4), (1.25, 1.4), (0, 1.2)], False))
    # 7: a cap over the middle: go round it.
    out.append(([box(-1.25, 0.6, 3.0, THICK, 28), box(1.25, 0.6, 3.0, THICK, -28)], [(-3.4, 0.2), (3.4, 0.2), (0, -1.0)], False))
    # 8: three gates, all open in the middle.
    out.append((gate(-2.2, 0, 2.4) + gate(0, 0, 3.4) + gate(2.2, 0, 2.4), [(0, 0), (0, -2.2), (0, 2.2)], False))

    # Unlockable blocks: more rows, narrower openings, more pieces in the way.
    w, p = zigzag(3, 2.4, -2.0)
    out.append((w, p, False))                                                                     # 9
    out.append(([slant(True, -2.6, 5.0, 14), slant(False, -0.3, 5.0, 14), slant(True, 1.8, 5.0, 14)],
                [(2.4, -2.0), (-2.4, 0.4), (2.4, 2.4)], False))                                    # 10
    out.append(([diamond(x, -1.6, 1.0) for x in (-2.7, 0, 2.7)] + [diamond(x, 1.6, 1.0) for x in (-1.35, 1.35)],
                [(-1.35, -1.6), (1.35, -1.6), (0, 1.6)], False))                                   # 11
    out.append((gate(-1.3, 0, 1.9) + gate(1.3, 0, 1.9) + [diamond(-2.6, 0, 0.9), diamond(2.6, 0, 0.9)],
                [(0, 0), (0, -1.3), (0, 1.3)], False))                                             # 12
    w, p = zigzag(3, 2.0, -2.3)
    out.append((w, p, False))                                                                     # 13
    out.append(([box(-1.25, -1.4, 3.0, THICK, 28), box(1.25, -1.4, 3.0, THICK, -28),
                 box(-3.1, 1.8, 2.2, THICK, -28), box(3.1, 1.8, 2.2, THICK, 28), diamond(0, 2.2, 0.8)],
                [(0, -2.6), (-1.6, 1.2), (1.6, 1.2)], False))                                      # 14
    out.append(([slant(True, -3.0, 5.4, 10), slant(False, -1.3, 5.4, 10), slant(True, 0.4, 5.4, 10),
                 slant(False, 2.1, 5.4, 10)], [(2.6, -2.6), (-2.6, -0.9), (2.6, 0.8)], False))     # 15
    w, p = zigzag(4, 2.0, -2.2)
    out.append((w, p[:3], False))                                                                 # 16
    out.append(([box(0, 0, 3.0, THICK, 45), box(0, 0, 3.0, THICK, -45), bar(-INNER, -3.1, -2.2), bar(3.1, INNER, -2.2),
                 bar(-INNER, -3.1, 2.2), bar(3.1, INNER, 2.2)], [(-2.4, 0), (2.4, 0), (0, -2.4)], False))  # 17
    out.append((gate(-2.4, 2.0, 1.7) + gate(0, -2.0, 1.7) + gate(2.4, 2.0, 1.7) + [diamond(-2.3, -1.2, 0.7), diamond(2.3, 1.2, 0.7)],
                [(2.0, -2.4), (-2.0, 0), (2.0, 2.4)], False))                                      # 18
    out.append(([box(-2.35, -1.0, 3.9, THICK, 30), box(2.35, -1.0, 3.9, THICK, -30)] + gate(1.6, 0, 1.5),
                [(0, -1.6), (0, 1.6), (-3.2, 1.0)], False))                                        # 19
    w, p = zigzag(4, 1.6, -2.3)
    out.append((w, p[1:], False))                                                                 # 20
    return out


def corners(wall):
    a = math.radians(wall["angle"])
    c, s = math.cos(a), math.sin(a)
    for sx in (-1, 1):
        for sy in (-1, 1):
            x, y = sx * wall["w"] / 2, sy * wall["h"] / 2
            yield wall["cx"] + c * x - s * y, wall["cy"] + s * x + c * y


def check_bounds(index, walls):
    """Obstacles stay off the joining bands at the edges and inside the side walls' outer faces."""
    for wall in walls:
        for x, y in corners(wall):
            if abs(y) > OBSTACLE_REACH or abs(x) > OUTER:
                raise SystemExit(f"block {index}: a wall reaches ({x:.2f}, {y:.2f})")


def wall_object(name, wall, tint):
    size = [round(wall["w"], 4), round(wall["h"], 4)]
    return {
        "name": name,
        "tag": "background",
        "position": [round(wall["cx"], 4), round(wall["cy"], 4), 0],
        "rotation": [0, 0, wall["angle"]],
        "components": [
            {"type": "SpriteRenderer", "sprite": WALL_SPRITE, "size": size, "color": tint, "sortingOrder": 2},
            {"type": "BoxCollider2D", "size": size},
        ],
    }


def picture_object(name, wall, tint):
    """A wall as it is drawn, without a collider or tag: nothing in play can meet it."""
    return {
        "name": name,
        "position": [round(wall["cx"], 4), round(wall["cy"], 4), 0],
        "components": [{"type": "SpriteRenderer", "sprite": WALL_SPRITE,
                        "size": [round(wall["w"], 4), round(wall["h"], 4)], "color": tint, "sortingOrder": 2}],
    }


def side_walls(cy, height):
    return [box(-(INNER + OUTER) / 2, cy, OUTER - INNER, height, 0),
            box((INNER + OUTER) / 2, cy, OUTER - INNER, height, 0)]


def template(index, walls, points, is_start):
    name = f"level_block_{index}"
    tint = TINTS[min(index // 3, len(TINTS) - 1)]
    wall_objects = [wall_object(f"Side_{i}", w, tint) for i, w in enumerate(side_walls(0, 2 * HALF_HEIGHT))]
    wall_objects += [wall_object(f"Wall_{i}", w, tint) for i, w in enumerate(walls)]
    point_objects = [{"name": f"Point_{i}", "position": [x, y, 0]} for i, (x, y) in enumerate(points)]
    children = [
        {"name": "Walls", "children": wall_objects},
        {"name": "Cristals", "children": point_objects},
    ]
    if is_start:
        # Nothing is ever laid below the start block, so its floor overlaps no other block.
        floor = side_walls(-HALF_HEIGHT - FLOOR_DEPTH / 2, FLOOR_DEPTH)
        children.append({"name": "Floor", "children": [picture_object(f"Side_{i}", w, tint) for i, w in enumerate(floor)]})
    return {
        "name": name,
        "components": [{
            "type": "LevelBlock",
            "isStartBlock": is_start,
            "listSpawnsCristals": [f"{name}/Cristals/Point_{i}" for i in range(len(points))],
        }],
        "children": children,
    }


def preview_corner():
    """The picture's corner radii in block units: the unlock bar's window stretched onto 9 x 10."""
    return (unlock_bar.WINDOW_RADIUS * 2 * OUTER / unlock_bar.WINDOW_W,
            unlock_bar.WINDOW_RADIUS * 2 * HALF_HEIGHT / unlock_bar.WINDOW_H)


def side_strip(inner_x, steps=6):
    """The preview's side wall, from the picture's edge to inner_x, as an outline that follows the
    picture's rounded corners (on the right for inner_x > 0), in picture coordinates."""
    rx, ry = preview_corner()
    side = 1 if inner_x > 0 else -1
    straight = HALF_HEIGHT - ry  # the edge is straight below this height
    # Where the corner arc meets the strip's inner face.
    top = straight + ry * math.sqrt(max(0.0, 1 - ((abs(inner_x) - (OUTER - rx)) / rx) ** 2))

    def edge(y):
        past = max(0.0, abs(y) - straight)
        return side * (OUTER - rx + rx * math.sqrt(max(0.0, 1 - (past / ry) ** 2)))

    arc = [straight + (top - straight) * i / steps for i in range(steps + 1)]
    heights = [-y for y in reversed(arc)] + arc
    outline = [(edge(y), y) for y in heights]
    return "M" + " L".join(f"{x:.3f} {-y:.3f}" for x, y in outline) + " Z"


def picture(walls, points, tint):
    """A small preview of the block for the game-over screen: neon bars on dark glass, rounded as
    the window of the unlock bar's frame so that nothing of it shows outside the frame."""
    rx, ry = preview_corner()
    def rect(w, extra):
        return (f'<rect x="{-w["w"] / 2:.3f}" y="{-w["h"] / 2:.3f}" width="{w["w"]:.3f}" height="{w["h"]:.3f}" '
                f'rx="{min(THICK, w["w"], w["h"]) / 2:.3f}" transform="translate({w["cx"]:.3f} {-w["cy"]:.3f}) '
                f'rotate({-w["angle"]})" {extra}/>')
    bars = "\n    ".join(rect(w, "") for w in walls)
    gems = "\n    ".join(f'<path d="M{x:.2f} {-y - 0.28:.2f} l0.2 0.28 l-0.2 0.28 l-0.2 -0.28 z"/>' for x, y in points)
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="360" height="400" viewBox="-4.5 -5 9 10">
  <defs>
    <linearGradient id="glass" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#141C3A"/><stop offset="1" stop-color="#0A0F24"/>
    </linearGradient>
    <filter id="glow" x="-50%" y="-50%" width="200%" height="200%">
      <feGaussianBlur stdDeviation="0.12" result="b"/>
      <feMerge><feMergeNode in="b"/><feMergeNode in="SourceGraphic"/></feMerge>
    </filter>
  </defs>
  <rect x="-4.5" y="-5" width="9" height="10" rx="{rx:.3f}" ry="{ry:.3f}" fill="url(#glass)"/>
  <g fill="{tint}" filter="url(#glow)">
    <path d="{side_strip(-INNER)}"/>
    <path d="{side_strip(INNER)}"/>
    {bars}
  </g>
  <g fill="#7DF9FF" filter="url(#glow)">
    {gems}
  </g>
</svg>
'''


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    prefabs = os.path.join(root, "LevelPrefabs")
    pictures = os.path.join(root, "Art", "blocks")
    os.makedirs(prefabs, exist_ok=True)
    os.makedirs(pictures, exist_ok=True)
    for index, (walls, points, is_start) in enumerate(blocks()):
        check_bounds(index, walls)
        with open(os.path.join(prefabs, f"level_block_{index}.json"), "w") as f:
            json.dump(template(index, walls, points, is_start), f, indent=1)
            f.write("\n")
        if index >= 9:
            tint = TINTS[min(index // 3, len(TINTS) - 1)]
            with open(os.path.join(pictures, f"block_{index}.svg"), "w") as f:
                f.write(picture(walls, points, tint))
    print(f"wrote {len(blocks())} blocks")


if __name__ == "__main__":
    main()
