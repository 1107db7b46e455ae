"""Draws the benchmark's medians as an SVG chart: time against size, both axes logarithmic."""

import math
from xml.sax.saxutils import escape

WIDTH, HEIGHT = 760, 500
LEFT, RIGHT, TOP, BOTTOM = 80, 150, 40, 60
COLOURS = {"pruneway": "#d62728", "grep": "#1f77b4", "sed": "#2ca02c", "dd": "#7f7f7f",
           "replace": "#9467bd"}
LABELS = {"pruneway": "pruneway", "grep": "grep -v -E", "sed": "sed -i.bak", "dd": "dd conv=fsync",
          "replace": "durable replace"}


def decades(low, high):
    return range(math.floor(math.log10(low)), math.ceil(math.log10(high)) + 1)


def size_label(exponent):
    units = [(9, "GB"), (6, "MB"), (3, "kB"), (0, "B")]
    for power, unit in units:
        if exponent >= power:
            return f"{10 ** (exponent - power)} {unit}"
    return f"1e{exponent} B"


def time_label(exponent):
    seconds = 10.0 ** exponent
    return f"{seconds * 1000:g} ms" if seconds < 1 else f"{seconds:g} s"


def write(path, rows, tools):
    sizes = [r["bytes"] for r in rows]
    times = [r[f"{t}_s"] for r in rows for t in tools]
    x_decades = decades(min(sizes), max(sizes))
    y_decades = decades(min(times), max(times))
    x0, x1 = x_decades[0], x_decades[-1]
    y0, y1 = y_decades[0], y_decades[-1]
    plot_w, plot_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM

    def px(size):
        return LEFT + (math.log10(size) - x0) / (x1 - x0) * plot_w

    def py(seconds):
        return TOP + plot_h - (math.log10(seconds) - y0) / (y1 - y0) * plot_h

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
           f'font-family="sans-serif" font-size="12">',
           f'<rect width="{WIDTH}" height="{HEIGHT}" fill="white"/>',
           f'<text x="{LEFT}" y="22" font-size="15">Whole-process time against project size '
           f'(medians; lines: generated projects, dots: real projects)</text>']
    for e in x_decades:
        x = px(10 ** e)
        out.append(f'<line x1="{x:.1f}" y1="{TOP}" x2="{x:.1f}" y2="{TOP + plot_h}" stroke="#ddd"/>')
        out.append(f'<text x="{x:.1f}" y="{TOP + plot_h + 18}" text-anchor="middle">'
                   f'{size_label(e)}</text>')
    for e in y_decades:
        y = py(10.0 ** e)
        out.append(f'<line x1="{LEFT}" y1="{y:.1f}" x2="{LEFT + plot_w}" y2="{y:.1f}" stroke="#ddd"/>')
        out.append(f'<text x="{LEFT - 6}" y="{y + 4:.1f}" text-anchor="end">{time_label(e)}</text>')
    out.append(f'<rect x="{LEFT}" y="{TOP}" width="{plot_w}" height="{plot_h}" fill="none" '
               f'stroke="black"/>')
    out.append(f'<text x="{LEFT + plot_w / 2}" y="{HEIGHT - 15}" text-anchor="middle">'
               f'project size</text>')
    out.append(f'<text transform="translate(18 {TOP + plot_h / 2}) rotate(-90)" '
               f'text-anchor="middle">wall time</text>')

    generated = sorted((r for r in rows if r["kind"] == "generated"), key=lambda r: r["bytes"])
    corpus = [r for r in rows if r["kind"] == "corpus"]
    for i, tool in enumerate(tools):
        colour = COLOURS.get(tool, "black")
        points = " ".join(f"{px(r['bytes']):.1f},{py(r[f'{tool}_s']):.1f}" for r in generated)
        if points:
            out.append(f'<polyline points="{points}" fill="none" stroke="{colour}" '
                       f'stroke-width="2"/>')
        for r in generated + corpus:
            out.append(f'<g><title>{escape(r["name"])}: {tool} {r[f"{tool}_s"] * 1000:.1f} ms</title>'
                       f'<circle cx="{px(r["bytes"]):.1f}" cy="{py(r[f"{tool}_s"]):.1f}" r="3" '
                       f'fill="{colour}"/></g>')
        y = TOP + 20 + 20 * i
        out.append(f'<line x1="{LEFT + plot_w + 15}" y1="{y}" x2="{LEFT + plot_w + 40}" y2="{y}" '
                   f'stroke="{colour}" stroke-width="2"/>')
        out.append(f'<text x="{LEFT + plot_w + 46}" y="{y + 4}">{escape(LABELS.get(tool, tool))}'
                   f'</text>')
    out.append("</svg>")
    path.write_text("\n".join(out) + "\n")
