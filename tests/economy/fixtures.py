"""Small made-up simulator outputs, in the schema stovanel-sim prints."""
import json
from pathlib import Path

SOURCES = {"blocks": 0, "fever": 0, "gold_up": 0, "time_attack": 0, "bonus_gold": 0, "gold_recovery": 0,
           "world_income": 0, "coupons": 0}


def game(seed, timeline, seconds=600.0, profile="steady", gold_per_minute=1000, **fields):
    """One game: its milestones (name → play seconds), a minute sample each minute of play
    earning `gold_per_minute`, and whatever other fields a case sets."""
    def weapon(t):
        return max([1] + [int(n.split()[1]) for n, s in timeline.items() if n.startswith("weapon ") and s <= t])
    samples = [{"seconds": 60.0 * i, "elapsed": 60.0 * i, "income_per_minute": gold_per_minute,
                "gold": 0, "gold_total": gold_per_minute * i, "weapon_level": weapon(60.0 * i),
                "worlds_open": 2, "worlds_completed": 0} for i in range(int(seconds // 60) + 1)]
    result = {"seed": seed, "profile": profile, "ok": True, "stall": None, "sim_seconds": seconds,
              "elapsed_seconds": seconds, "gold": 0, "gold_total": samples[-1]["gold_total"], "weapon_level": 1,
              "upgrade_levels": {}, "open_worlds": {"0": [], "1": []},
              "gold_by_source": dict(SOURCES, blocks=samples[-1]["gold_total"]), "gold_spent": 0,
              "gold_spent_on_worlds": 0,
              "adverts": {"gold_up": 0, "bonus_gold": 0, "gold_recovery": 0, "interstitials": 0},
              "time_attack": {"first_challenges": 0, "first_challenges_won": 0, "first_challenge_ends": [], "challenges_won": 0,
                              "challenges_lost": 0},
              "gold_up_modes": 0, "world_purchases": [], "world_play_seconds": {"0": seconds},
              "timeline": [{"milestone": n, "seconds": s, "elapsed": s, "gold": 0, "gold_total": 0,
                            "income_per_minute": 0} for n, s in sorted(timeline.items(), key=lambda i: i[1])],
              "samples": samples}
    result.update(fields)
    return result


def output(profile, games):
    """A profile's simulator output around its games."""
    return {"profile": profile, "ok": all(g["ok"] for g in games), "stalled": sum(not g["ok"] for g in games),
            "runs": len(games), "threads": 1, "first_seed": 1, "wall_seconds": 1.0,
            "sim_seconds": sum(g["sim_seconds"] for g in games), "milestones": [], "games": games}


def stalled(seed, profile="steady"):
    return game(seed, {"weapon 2": 30}, profile=profile, ok=False,
                stall={"seconds": 420.0, "reason": "no gold earned and no milestone reached for 120 s of play",
                       "state": {"scene": "PlayScene", "pause_reasons": ["popup"], "popup": "BonusGold",
                                 "panels": [], "advert_on_screen": False}})


def write(folder, outputs):
    """Each output as the report keeps it, games-<profile>.json in `folder`."""
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    for result in outputs:
        (folder / f"games-{result['profile']}.json").write_text(json.dumps(result), encoding="utf-8")
    return folder
