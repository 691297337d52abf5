#!/usr/bin/env python3
"""One table of the drawn frame's, the start's and the memory's figures, each with its goal.

Reads the Google Benchmark JSON of game_render_bench, game_frame_bench and render_bench and the
text that launch_bench and window_bench print, prints the table, and with --doc writes it into that Markdown file
between its two marker lines (appended at the end, with the markers, where they are missing), so
the prose around the table stays as it is.
"""
import argparse
import json
import re
import sys

BEGIN = "<!-- scripts/bench.sh writes the table below; edit around it -->"
END = "<!-- end of the table scripts/bench.sh writes -->"
MB_PER_MIB = 1.048576

# A line of launch_bench's table: what was run, then the medians of the time to the first presented
# frame, to exit, the CPU time and the peak memory.
LAUNCH_LINE = re.compile(r"^\s+(?P<run>\S.*?)\s+(?P<first>[\d.]+) s\s+(?P<exit>[\d.]+) s\s+(?P<cpu>[\d.]+) s"
                         r"\s+(?P<peak>[\d.]+) MiB\s*$")

# A line of window_bench's table: the session, then the medians of the time to the first presented
# frame, the CPU share of a core once settled (from 2 s after that frame to the exit) and over the
# whole session, and the peak memory.
WINDOW_LINE = re.compile(r"^\s+(?P<run>\S.*?)\s+(?P<first>[\d.]+) s\s+(?P<run_cpu>[\d.]+) %\s+(?P<all_cpu>[\d.]+) %"
                         r"\s+(?P<peak>[\d.]+) MiB\s*$")


class BenchError(Exception):
    pass


def load_benchmarks(path):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        raise BenchError(f"{path}: not a benchmark's JSON output ({e})")
    repeated = {}
    for run in data.get("benchmarks", []):
        if run.get("run_type", "iteration") == "iteration" and not run.get("error_occurred"):
            repeated.setdefault(run["name"], []).append(run)
    # A benchmark run several times (--benchmark_repetitions) gives its median run by CPU time,
    # whole, so that its counters come from the same run as its time.
    return {name: sorted(got, key=lambda r: r["cpu_time"])[len(got) // 2] for name, got in repeated.items()}


def find(runs, path, prefix):
    """The run whose name starts with prefix (iteration counts may follow it)."""
    for name, run in runs.items():
        if name == prefix or name.startswith(prefix + "/"):
            return run
    raise BenchError(f"{path}: no result for {prefix}")


def milliseconds(run, key="cpu_time"):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run.get("time_unit", "ns")]
    return run[key] * scale


def load_lines(path, pattern, keys):
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise BenchError(f"{path}: {e}")
    found = {}
    for line in lines:
        m = pattern.match(line)
        if m:
            found[m["run"]] = {k: float(m[k]) for k in keys}
    return found


def load_launches(path):
    return load_lines(path, LAUNCH_LINE, ("first", "exit", "cpu", "peak"))


def window_rows(path):
    sessions = load_lines(path, WINDOW_LINE, ("first", "run_cpu", "all_cpu", "peak"))
    floor = launch(sessions, path, "bare SDL2, software renderer, 540x960")
    waiting = launch(sessions, path, "waiting screen, 540x960, muted")
    sound = launch(sessions, path, "waiting screen, 540x960, sound (dummy device)")
    bot = launch(sessions, path, "bot playing, 540x960")
    big_bot = launch(sessions, path, "bot playing, 1080x1920")
    table = []
    for what, session, goal in (("waiting screen 540x960", waiting, 3), ("bot playing 540x960", bot, 12),
                                ("bot playing 1080x1920", big_bot, 30)):
        table.append((f"real window, {what}: CPU share of a core, settled", f"<= {goal} %", f"{session['run_cpu']:.1f} %",
                      verdict(session["run_cpu"] <= goal)))
    peak = max(waiting["peak"], bot["peak"])
    table.append(("real window, peak RSS 540x960 (waiting, bot)", "<= 50 MiB",
                  f"{waiting['peak']:.1f} MiB, {bot['peak']:.1f} MiB", verdict(peak <= 50)))
    ratio = waiting["first"] / floor["first"]
    table.append(("real window, launch to first frame vs bare SDL2 (software)", "<= 1.2x",
                  f"{ratio:.2f}x ({waiting['first'] * 1e3:.0f} ms vs {floor['first'] * 1e3:.0f} ms)", verdict(ratio <= 1.2)))
    sound_ratio = sound["first"] / waiting["first"]
    table.append(("real window, launch to first frame with sound vs muted", "<= 1.1x",
                  f"{sound_ratio:.2f}x ({sound['first'] * 1e3:.0f} ms vs {waiting['first'] * 1e3:.0f} ms)",
                  verdict(sound_ratio <= 1.1)))
    return table


def launch(launches, path, starts_with):
    for run, figures in launches.items():
        if run.startswith(starts_with):
            return figures
    raise BenchError(f"{path}: no line for \"{starts_with}\"")


def verdict(met):
    return "yes" if met else "**no**"


def rows(args):
    render = load_benchmarks(args.render)
    frame = load_benchmarks(args.frame)
    sprites = load_benchmarks(args.sprites)
    launches = load_launches(args.launch)

    table = []
    for size, most in (("540x960", 6), ("1080x1920", 12)):
        play = find(render, args.render, f"PlayFrame/{size}")
        clear = find(render, args.render, f"ClearAndPresent/{size}")
        ms, floor = milliseconds(play), milliseconds(clear)
        ratio = ms / floor
        goal = f"<= {most}x"
        met = ratio <= most
        table.append((f"drawn play frame {size}, software, vs clear+present", goal,
                      f"{ratio:.1f}x ({ms:.2f} ms; clear+present {floor:.3f} ms)", verdict(met)))
    play = find(render, args.render, "PlayFrame/540x960")
    table.append(("overdraw (pixels written / screen pixels), play", "<= 3", f"{play['overdraw']:.2f}",
                  verdict(play["overdraw"] <= 3)))
    table.append(("draw calls per play frame", "<= 40", f"{play['draw_calls']:.1f}", verdict(play["draw_calls"] <= 40)))
    table.append(("textures bound per play frame", "-", f"{play['textures_bound']:.1f}", "-"))
    allocating = play.get("frames_allocating")
    share = f"; {allocating * 100:.1f} % of frames allocate" if allocating is not None else ""
    table.append(("heap allocations per drawn play frame", "0", f"{play['allocs_per_frame']:.3f}{share}",
                  verdict(play["allocs_per_frame"] == 0)))

    muted = launch(launches, args.launch, "--frames 1 --mute")
    sound = launch(launches, args.launch, "--frames 1 (with sound)")
    first = launch(launches, args.launch, "first launch")
    session = launch(launches, args.launch, "drawn session, 2 s")
    table.append(("launch to first frame, muted (median)", "-", f"{muted['first'] * 1e3:.0f} ms", "-"))
    table.append(("launch to first frame, with sound (median)", "<= 50 ms", f"{sound['first'] * 1e3:.0f} ms",
                  verdict(sound["first"] <= 0.050)))
    table.append(("first launch to first frame, with sound (median; no store, no raster cache)", "-",
                  f"{first['first'] * 1e3:.0f} ms", "-"))
    table.append(("peak RSS, drawn session 540x960", "<= 30 MB",
                  f"{session['peak'] * MB_PER_MIB:.1f} MB ({session['peak']:.1f} MiB)", verdict(session["peak"] * MB_PER_MIB <= 30)))

    logic = find(frame, args.frame, "BM_MovingRunFrame")
    us, allocations = milliseconds(logic) * 1e3, logic.get("allocs_per_frame", 0)
    allocating = logic.get("frames_allocating")
    share = f"; {allocating * 100:.1f} % of frames allocate" if allocating is not None else ""
    table.append(("game logic per moving-run frame (game_frame_bench)", "<= 2 us, 0 allocations",
                  f"{us:.1f} us, {allocations:.3f} allocations{share}", verdict(us <= 2 and allocations == 0)))
    engine = find(sprites, args.sprites, "EngineFrame")
    straight = find(sprites, args.sprites, "StraightSdlFrame")
    sprite_ratio = milliseconds(engine, "real_time") / milliseconds(straight, "real_time")
    table.append(("engine sprites vs straight SDL, 1080x1920 (render_bench)", "<= 1.10",
                  f"{sprite_ratio:.2f} ({milliseconds(engine, 'real_time'):.2f} ms vs {milliseconds(straight, 'real_time'):.2f} ms)",
                  verdict(sprite_ratio <= 1.10)))
    if args.window:
        table += window_rows(args.window)
    return table


def markdown(table):
    lines = ["| figure | goal | measured | met |", "|---|---|---|---|"]
    lines += [f"| {figure} | {goal} | {measured} | {met} |" for figure, goal, measured, met in table]
    return "\n".join(lines)


def write_into(doc, table_text):
    try:
        with open(doc, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        raise BenchError(f"{doc}: {e}")
    section = f"{BEGIN}\n{table_text}\n{END}"
    begin, end = text.find(BEGIN), text.find(END)
    if begin >= 0 and end > begin:
        text = text[:begin] + section + text[end + len(END):]
    elif begin < 0 and end < 0:
        text = text.rstrip("\n") + "\n\n" + section + "\n"
    else:
        raise BenchError(f"{doc}: only one of the table's two marker lines is there; put back the other or remove both")
    with open(doc, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--render", required=True, help="game_render_bench's JSON")
    parser.add_argument("--frame", required=True, help="game_frame_bench's JSON")
    parser.add_argument("--sprites", required=True, help="render_bench's JSON")
    parser.add_argument("--launch", required=True, help="launch_bench's printed output")
    parser.add_argument("--window", help="window_bench's printed output (optional)")
    parser.add_argument("--doc", help="Markdown file to write the table into, between its markers")
    args = parser.parse_args(argv)
    try:
        table_text = markdown(rows(args))
        if args.doc:
            write_into(args.doc, table_text)
    except KeyError as e:
        print(f"bench_table: a benchmark's output lacks the figure {e}", file=sys.stderr)
        return 1
    except BenchError as e:
        print(f"bench_table: {e}", file=sys.stderr)
        return 1
    print(table_text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
