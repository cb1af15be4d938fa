"""The report's charts, one PNG each: weapon level and worlds over play time with the
targets' windows, income per minute, and gold by source."""
import math

import matplotlib

matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.patches import Rectangle  # noqa: E402
from matplotlib.ticker import FuncFormatter, MaxNLocator  # noqa: E402

import measures  # noqa: E402
from units import hours  # noqa: E402

TARGET = "black"  # targets' windows, apart from every profile's colour
COLOURS = {"steady": "tab:blue", "steady-no-adverts": "tab:orange", "casual": "tab:green"}
HOUR = 3600.0
POINTS = 600  # points of each curve over its chart's span


def time_unit(span):
    """One unit per chart: minutes up to an hour of play, hours beyond."""
    return (60.0, "play time (min)") if span <= HOUR else (HOUR, "play time (h)")


def level_at(game, prefix, times, start):
    """Per time, the highest N of the game's "prefix N" milestones reached by then."""
    steps = sorted((m["seconds"], int(m["milestone"].split()[1])) for m in game["timeline"]
                   if m["milestone"].startswith(prefix + " "))
    at, levels = [0.0] + [s for s, _ in steps], [start] + [n for _, n in steps]
    return np.maximum.accumulate(np.array(levels))[np.searchsorted(at, times, side="right") - 1]


def count_at(game, suffix, times, start):
    """Per time, `start` plus the game's "world N <suffix>" milestones reached by then."""
    seconds = sorted(m["seconds"] for m in game["timeline"]
                     if m["milestone"].startswith("world ") and m["milestone"].endswith(" " + suffix))
    return start + np.searchsorted(seconds, times, side="right")


def band(values):
    """Median and 10th-90th percentile over the games (rows), point by point."""
    return tuple(np.percentile(values, q, axis=0) for q in (50, 10, 90))


def draw_band(ax, xs, values, profile):
    median, low, high = band(values)
    ax.fill_between(xs, low, high, color=COLOURS.get(profile), alpha=0.2, linewidth=0)
    ax.plot(xs, median, color=COLOURS.get(profile), linewidth=2, label=f"{profile}: median, band p10–p90")


def span_of(runs, limit):
    return min(limit, min(measures.run_end(games) for games in runs.values()))


def finish(fig, ax, path, unit, span):
    ax.set_xlim(0, span / unit[0])
    ax.set_xlabel(unit[1])
    ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def window_box(ax, target, level, unit, label):
    """A weapon target's window as a hatched box around its level, labelled above it."""
    ax.add_patch(Rectangle((target.low / unit[0], level - 0.5), (target.high - target.low) / unit[0], 1.0,
                           facecolor="none", edgecolor=TARGET, hatch="///", linewidth=1.2, label=label))
    ax.annotate(target.name, (target.low / unit[0], level + 0.5), xytext=(0, 2), textcoords="offset points",
                va="bottom", fontsize=8, color=TARGET)


def weapon_figure(runs, targets, limit=math.inf):
    """Weapon level over play time per profile, each weapon target's window as a box; the
    figure, its axes and the time unit, for the caller to finish."""
    span = span_of(runs, limit)
    unit = time_unit(span)
    times = np.linspace(0, span, POINTS)
    fig, ax = plt.subplots(figsize=(10, 5.5))
    for profile, games in runs.items():
        draw_band(ax, times / unit[0], [level_at(g, "weapon", times, g["samples"][0]["weapon_level"])
                                        for g in games], profile)
    label = "target: when the steady player should reach that level"
    weapon_targets = [t for t in targets if t.kind == "milestone" and t.name.startswith("weapon ") and t.profile in runs]
    for t in weapon_targets:
        if t.low < span:
            window_box(ax, t, int(t.name.split()[1]), unit, label)
            label = None
    later = [t.name for t in weapon_targets if t.low >= span]
    if later:
        ax.text(1.0, -0.1, f"Targets after this chart's end: {', '.join(later)}", transform=ax.transAxes,
                ha="right", va="top", fontsize=8)
    ax.yaxis.set_major_locator(MaxNLocator(integer=True))
    ax.set_ylabel("weapon level")
    ax.set_title("Weapon level over play time" + (" — first hour" if span <= HOUR else ""))
    ax.legend(loc="upper left", fontsize=9)
    return fig, ax, unit, span


def weapon_chart(runs, targets, path, limit=math.inf):
    fig, ax, unit, span = weapon_figure(runs, targets, limit)
    finish(fig, ax, path, unit, span)


def world_targets_strip(ax, runs, world_targets, unit):
    """A row per world target: its window hatched, and per profile that milestone's median
    time (diamond) with its p10-p90 (bar)."""
    for row, target in enumerate(world_targets):
        ax.add_patch(Rectangle((target.low / unit[0], row - 0.4), (target.high - target.low) / unit[0], 0.8,
                               facecolor="none", edgecolor=TARGET, hatch="///", linewidth=1.0))
        for offset, (profile, games) in zip((-0.22, 0.0, 0.22), runs.items()):
            p10, median, p90 = (measures.percentile(measures.milestone_times(games, target.name), q)
                                for q in (0.1, 0.5, 0.9))
            if math.isinf(median):
                continue
            right = median if math.isinf(p90) else p90
            ax.errorbar(median / unit[0], row + offset, xerr=[[(median - p10) / unit[0]], [(right - median) / unit[0]]],
                        fmt="D", color=COLOURS.get(profile), markersize=5, capsize=3)
    ax.set_yticks(range(len(world_targets)), [t.name for t in world_targets], fontsize=9)
    ax.set_ylim(len(world_targets) - 0.5, -0.5)
    ax.set_title("World targets: hatched = window (steady profile); ◆ = median per profile, bar = p10–p90",
                 fontsize=10)


def worlds_chart(runs, targets, path, limit=math.inf):
    """Worlds open and completed over play time per profile, and the world targets beside
    their milestones' times."""
    span = span_of(runs, limit)
    unit = time_unit(span)
    times = np.linspace(0, span, POINTS)
    world_targets = [t for t in targets if t.kind == "milestone" and t.name.startswith("world ") and t.low < span
                     and t.profile in runs]
    fig, axes = plt.subplots(3, 1, figsize=(10, 9), sharex=True,
                             gridspec_kw={"height_ratios": (3, 3, 0.6 + 0.5 * max(1, len(world_targets)))})
    for ax, suffix in zip(axes, ("opened", "completed")):
        for profile, games in runs.items():
            start = games[0]["samples"][0]["worlds_open"] if suffix == "opened" else 0
            draw_band(ax, times / unit[0], [count_at(g, suffix, times, start) for g in games], profile)
        ax.yaxis.set_major_locator(MaxNLocator(integer=True))
        ax.set_ylabel(f"worlds {'open' if suffix == 'opened' else 'completed'}")
        ax.grid(alpha=0.3)
    world_targets_strip(axes[2], runs, world_targets, unit)
    axes[0].set_title("Worlds over play time" + (" — first hour" if span <= HOUR else ""))
    axes[0].legend(loc="lower right", fontsize=9)
    finish(fig, axes[2], path, unit, span)


def earned_per_minute(game, times, window=300.0):
    """Gold earned per minute of play at each time, over the `window` seconds before it,
    from the gold_total of the minute samples: what the game paid, zero when it paid nothing."""
    seconds = [s["seconds"] for s in game["samples"]]
    earned = [s["gold_total"] for s in game["samples"]]
    before = np.maximum(times - window, 0.0)
    spans = np.maximum(times - before, 1e-9)
    return (np.interp(times, seconds, earned) - np.interp(before, seconds, earned)) / spans * 60.0


def income_figure(runs):
    """Gold earned per minute over play time, on a linear axis from zero so that minutes
    earning nothing show as zero."""
    span = span_of(runs, math.inf)
    unit = time_unit(span)
    times = np.linspace(0, span, POINTS)[1:]
    fig, ax = plt.subplots(figsize=(10, 5.5))
    for profile, games in runs.items():
        draw_band(ax, times / unit[0], [earned_per_minute(g, times) for g in games], profile)
    ax.set_ylim(bottom=0)
    ax.yaxis.set_major_formatter(FuncFormatter(lambda v, _: f"{v / 1e6:g} M" if v else "0"))
    ax.set_ylabel("gold earned per minute of play")
    ax.set_title("Income: gold earned per minute of play, over the 5 minutes before each point")
    ax.legend(loc="upper left", fontsize=9)
    return fig, ax, unit, span


def income_chart(runs, path):
    fig, ax, unit, span = income_figure(runs)
    finish(fig, ax, path, unit, span)


def sources_chart(runs, path):
    """Mean gold per game by source, stacked per profile, each part's share written on it
    (the refund of failed level-ups is not gold earned and is left out)."""
    fig, ax = plt.subplots(figsize=(10, 5.5))
    profiles = list(runs)
    bottoms = np.zeros(len(profiles))
    colours = plt.get_cmap("tab10")
    for i, source in enumerate(measures.SOURCES):
        means = np.array([np.mean([g["gold_by_source"][source] for g in runs[p]]) for p in profiles])
        ax.bar(profiles, means / 1e6, bottom=bottoms / 1e6, color=colours(i), label=source.replace("_", " "))
        totals = np.array([np.mean([g["gold_total"] for g in runs[p]]) for p in profiles])
        for x, (part, below, total) in enumerate(zip(means, bottoms, totals)):
            if total and part / total >= 0.04:
                ax.text(x, (below + part / 2) / 1e6, f"{part / total:.0%}", ha="center", va="center", fontsize=9)
        bottoms += means
    ax.set_xticks(range(len(profiles)), [f"{p}\n{total / 1e6:.0f} M" for p, total in zip(profiles, bottoms)])
    ax.set_ylabel("gold earned per game, mean (million)")
    ax.set_title(f"Gold by source over {hours(span_of(runs, math.inf))} of play "
                 "(the refund of failed level-ups is not earned and not shown)", fontsize=11)
    handles, labels = ax.get_legend_handles_labels()
    ax.legend(handles[::-1], labels[::-1], loc="center left", bbox_to_anchor=(1.0, 0.5), fontsize=9)  # stack order
    ax.grid(alpha=0.3, axis="y")
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def charts(runs, targets, out):
    """Every chart into `out`; their titles and file names in report order."""
    made = [("Weapon level, first hour", "weapon_level_first_hour.png",
             lambda p: weapon_chart(runs, targets, p, HOUR)),
            ("Weapon level", "weapon_level.png", lambda p: weapon_chart(runs, targets, p)),
            ("Worlds, first hour", "worlds_first_hour.png", lambda p: worlds_chart(runs, targets, p, HOUR)),
            ("Worlds", "worlds.png", lambda p: worlds_chart(runs, targets, p)),
            ("Income per minute", "income.png", lambda p: income_chart(runs, p)),
            ("Gold by source", "gold_by_source.png", lambda p: sources_chart(runs, p))]
    for _, name, draw in made:
        draw(out / name)
    return [(title, name) for title, name, _ in made]
