"""How the report writes play time and gold."""
import math


def clock(seconds):
    """Play time as the charts give it: seconds up to 2 minutes, minutes up to an hour, hours
    beyond; None or beyond the run (infinity) as a dash."""
    if seconds is None or math.isinf(seconds):
        return "—"
    if seconds < 120:
        return f"{seconds:.0f} s"
    if seconds < 3600:
        return f"{seconds / 60:.1f} min"
    return hours(seconds)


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
