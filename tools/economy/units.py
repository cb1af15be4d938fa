"""How the report writes play time and gold."""
import math


def clock(seconds, like=None):
    """Play time as the charts give it: seconds up to 2 minutes, minutes up to an hour, hours
    beyond, in the unit `like` would take if given; None or beyond the run (infinity) as a
    dash."""
    if seconds is None or math.isinf(seconds):
        return "—"
    unit = seconds if like is None or math.isinf(like) else like
    if unit < 120:
        return f"{seconds:.0f} s"
    if unit < 3600:
        return f"{seconds / 60:.1f} min"
    return hours(seconds)


def clocks(values):
    """Play times in one unit, the one the largest of them takes."""
    finite = [v for v in values if v is not None and not math.isinf(v)]
    return [clock(v, max(finite, default=None)) for v in values]


def golds(values):
    return [gold(v) for v in values]


def hours(seconds):
    """Hours with at most two decimals and no trailing zeros: 3 h, 2.5 h, 2.47 h."""
    return f"{seconds / 3600:.2f}".rstrip("0").rstrip(".") + " h"


def gold(amount):
    """Gold rounded to three significant digits with k, M or B, as a designer reads prices."""
    if amount is None:
        return "—"
    for size, suffix in ((1e9, " B"), (1e6, " M"), (1e3, " k")):
        if abs(amount) >= size:
            return f"{amount / size:.3g}{suffix}"
    return f"{amount:.0f}"
