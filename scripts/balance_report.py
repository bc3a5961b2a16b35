"""Turns autoplay reports (legiontrail --report json) into the balance figures and picture.

Every figure comes from the reports alone: one report per seed, each played from an empty
save, with its attempts in the order they were played.
"""

import statistics

WINDOW = 25
WIN_RATE_GOAL = (0.60, 0.95)
MOST_ATTEMPTS_GOAL = 4
SECONDS_GOAL = (10.0, 120.0)
GEMS_GOAL_FROM_LEVEL = 20
GEMS_GOAL_FACTOR = 2.0
# The first level is the coin tutorial, which hands out the coins itself.
COIN_SHOP_FROM_LEVEL = 2
COIN_SHOP_GOAL = 1.0


def spread(values):
    return {
        "mean": round(statistics.fmean(values), 3),
        "min": min(values),
        "max": max(values),
    }


def attempts_by_level(report):
    levels = {}
    for attempt in report["attempts"]:
        levels.setdefault(attempt["level"], []).append(attempt)
    return levels


def level_rows(reports):
    per_seed = [attempts_by_level(report) for report in reports]
    rows = []
    for level in sorted({level for levels in per_seed for level in levels}):
        tries = [levels[level] for levels in per_seed if level in levels]
        played = [attempt for seed_tries in tries for attempt in seed_tries]
        won = [seed_tries for seed_tries in tries if seed_tries[-1]["result"] == "success"]
        first_wins = sum(seed_tries[0]["result"] == "success" for seed_tries in tries)
        rows.append({
            "level": level,
            "seeds": len(tries),
            "first_try_wins": first_wins,
            "first_try_win_rate": round(first_wins / len(tries), 4),
            # Attempts until the level was won, over the seeds that won it.
            "attempts_needed": spread([len(seed_tries) for seed_tries in won]) if won else None,
            "unfinished": len(tries) - len(won),
            "allies_start": spread([attempt["allies_start"] for attempt in played]),
            "enemy_units": spread([attempt["enemy_units"] for attempt in played]),
            "game_seconds": spread([attempt["game_seconds"] for attempt in played]),
        })
    return rows


def run_rows(reports):
    rows = []
    for index in range(max(len(report["attempts"]) for report in reports)):
        played = [report["attempts"][index] for report in reports if index < len(report["attempts"])]
        rows.append({
            "attempt": index + 1,
            "level": spread([attempt["level"] for attempt in played]),
            "soft_currency": spread([attempt["soft_currency"] for attempt in played]),
            "hard_currency": spread([attempt["hard_currency"] for attempt in played]),
            "next_five_permanent_prices": spread(
                [sum(attempt["permanent_prices"]) for attempt in played]),
        })
    return rows


def pooled_rate(rows):
    tries = sum(row["seeds"] for row in rows)
    return round(sum(row["first_try_wins"] for row in rows) / tries, 4)


def complete_levels(rows, seeds):
    """The levels from 1 on that every seed played: the ones a rate over all seeds covers."""
    complete = []
    for expected, row in enumerate(rows, start=1):
        if row["level"] != expected or row["seeds"] < seeds:
            break
        complete.append(row)
    return complete


def window_rows(rows):
    return [{
        "from": block[0]["level"],
        "to": block[-1]["level"],
        "first_try_win_rate": pooled_rate(block),
    } for block in (rows[start:start + WINDOW] for start in range(0, len(rows), WINDOW))
            if len(block) == WINDOW]


def sliding_windows(rows):
    return [(rows[start]["level"], pooled_rate(rows[start:start + WINDOW]))
            for start in range(len(rows) - WINDOW + 1)]


def gem_ratios(reports):
    """Gems held over what the next five permanent purchases cost, after the early levels."""
    ratios = []
    for report in reports:
        for attempt in report["attempts"]:
            if attempt["level"] <= GEMS_GOAL_FROM_LEVEL:
                continue
            prices = sum(attempt["permanent_prices"])
            held = attempt["hard_currency"]
            ratio = held / prices if prices > 0 else (0.0 if held <= 0 else float("inf"))
            ratios.append((ratio, report["seed"], attempt["level"]))
    return ratios


def coin_shop(reports):
    """The attempts from the coin shop's first real level on in which some coin upgrade was
    affordable before the army met the last group, and the ones in which none was."""
    played = [(report["seed"], attempt) for report in reports for attempt in report["attempts"]
              if attempt["level"] >= COIN_SHOP_FROM_LEVEL]
    shut = [{"seed": seed, "level": attempt["level"]} for seed, attempt in played
            if not attempt["coin_upgrade_before_last_fight"]]
    share = round(1 - len(shut) / len(played), 4) if played else None
    return {
        "goal": COIN_SHOP_GOAL,
        "from_level": COIN_SHOP_FROM_LEVEL,
        "found": share,
        "first_shut": shut[:5],
        "met": share is None or share >= COIN_SHOP_GOAL,
    }


def goals(reports, levels, complete):
    sliding = sliding_windows(complete)
    low = min(sliding, key=lambda window: window[1], default=None)
    high = max(sliding, key=lambda window: window[1], default=None)
    needed = [row["attempts_needed"]["max"] for row in levels if row["attempts_needed"]]
    seconds = [attempt["game_seconds"] for report in reports for attempt in report["attempts"]]
    ratios = gem_ratios(reports)
    worst_gems = max(ratios, default=None)
    return {
        "first_try_win_rate_every_25_levels": {
            "goal": list(WIN_RATE_GOAL),
            "levels": [1, complete[-1]["level"]] if complete else None,
            "lowest": {"from": low[0], "rate": low[1]} if low else None,
            "highest": {"from": high[0], "rate": high[1]} if high else None,
            # Not measured until every seed has played a whole window.
            "met": (WIN_RATE_GOAL[0] <= low[1] and high[1] <= WIN_RATE_GOAL[1]) if sliding else None,
        },
        "most_attempts_for_a_level": {
            "goal": MOST_ATTEMPTS_GOAL,
            "found": max(needed, default=0),
            "met": max(needed, default=0) <= MOST_ATTEMPTS_GOAL,
        },
        "game_seconds_per_attempt": {
            "goal": list(SECONDS_GOAL),
            "found": [min(seconds), max(seconds)],
            "met": SECONDS_GOAL[0] <= min(seconds) and max(seconds) <= SECONDS_GOAL[1],
        },
        "gems_over_next_five_permanent_prices": {
            "goal": GEMS_GOAL_FACTOR,
            "after_level": GEMS_GOAL_FROM_LEVEL,
            "found": None if worst_gems is None else {
                "ratio": round(worst_gems[0], 4) if worst_gems[0] != float("inf") else "inf",
                "seed": worst_gems[1],
                "level": worst_gems[2],
            },
            "met": worst_gems is None or worst_gems[0] <= GEMS_GOAL_FACTOR,
        },
        "coin_upgrade_affordable_before_last_fight": coin_shop(reports),
    }


def summarise(reports, attempts):
    levels = level_rows(reports)
    complete = complete_levels(levels, len(reports))
    return {
        "seeds": [report["seed"] for report in reports],
        "attempts": attempts,
        "goals": goals(reports, levels, complete),
        "windows": window_rows(complete),
        "levels": levels,
        "run": run_rows(reports),
    }


def band(axis, x, rows, key, colour, label):
    axis.fill_between(x, [row[key]["min"] for row in rows], [row[key]["max"] for row in rows],
                      color=colour, alpha=0.18, linewidth=0)
    axis.plot(x, [row[key]["mean"] for row in rows], color=colour, label=label)


def plot(summary, path, title):
    import matplotlib
    matplotlib.use("Agg")
    from matplotlib import pyplot

    levels = summary["levels"]
    x = [row["level"] for row in levels]
    figure, axes = pyplot.subplots(3, 2, figsize=(15, 13), constrained_layout=True)
    figure.suptitle(title, fontsize=14)

    rate = axes[0][0]
    rate.axhspan(*WIN_RATE_GOAL, color="tab:green", alpha=0.08, label="goal for 25 levels")
    rate.scatter(x, [row["first_try_win_rate"] for row in levels], s=6, color="tab:gray",
                 label="one level")
    complete = complete_levels(levels, len(summary["seeds"]))
    sliding = sliding_windows(complete)
    rate.plot([start + WINDOW / 2 for start, _ in sliding], [value for _, value in sliding],
              color="tab:blue", linewidth=2, label="25 levels around")
    rate.set_title("First-try win rate across seeds")
    rate.set_ylim(-0.03, 1.03)
    rate.yaxis.set_major_formatter(matplotlib.ticker.PercentFormatter(1.0))

    needed = axes[0][1]
    won = [row for row in levels if row["attempts_needed"]]
    needed.axhline(MOST_ATTEMPTS_GOAL, color="tab:red", linestyle="--", label="most allowed")
    needed.plot([row["level"] for row in won], [row["attempts_needed"]["max"] for row in won],
                color="tab:red", alpha=0.6, label="most (worst seed)")
    needed.plot([row["level"] for row in won], [row["attempts_needed"]["mean"] for row in won],
                color="tab:blue", label="mean")
    needed.set_title("Attempts needed to win a level")
    needed.set_ylim(0, max([MOST_ATTEMPTS_GOAL + 1] + [row["attempts_needed"]["max"] + 1
                                                       for row in won]))

    army = axes[1][0]
    band(army, x, levels, "allies_start", "tab:blue", "army at the start")
    band(army, x, levels, "enemy_units", "tab:red", "enemy units on the path")
    army.set_title("Units (after merging), mean and range")

    seconds = axes[1][1]
    seconds.axhspan(*SECONDS_GOAL, color="tab:green", alpha=0.08, label="goal")
    band(seconds, x, levels, "game_seconds", "tab:purple", "one attempt")
    seconds.set_title("Game seconds per attempt")
    seconds.set_ylim(0, max(SECONDS_GOAL[1] * 1.1,
                            max(row["game_seconds"]["max"] for row in levels) * 1.05))

    run = summary["run"]
    attempt = [row["attempt"] for row in run]
    gems = axes[2][0]
    band(gems, attempt, run, "hard_currency", "tab:cyan", "gems held")
    gems.plot(attempt, [GEMS_GOAL_FACTOR * row["next_five_permanent_prices"]["mean"] for row in run],
              color="tab:red", linestyle="--", label="2 x next five permanent purchases")
    gems.set_title("Gem balance over the run")
    gems.set_xlabel("attempt")
    gems.set_yscale("symlog", linthresh=100)

    coins = axes[2][1]
    band(coins, attempt, run, "soft_currency", "tab:olive", "coins at the end of the attempt")
    coins.set_title("Coin balance over the run")
    coins.set_xlabel("attempt")

    for axis in (rate, needed, army, seconds):
        axis.set_xlabel("level")
    for row in axes:
        for axis in row:
            axis.grid(True, alpha=0.3)
            axis.legend(loc="best", fontsize=9)
    figure.savefig(path, dpi=90)
    pyplot.close(figure)
