#!/usr/bin/python3
"""The balance figures from reports written here, shaped where a short real run never goes:
levels lost first and won later, a level left unwon, and whole 25-level windows."""

import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import balance_report  # noqa: E402


def attempt(level, result, **changes):
    played = {"level": level, "result": result, "bonus": "", "game_seconds": 30.0,
              "soft_currency": 0, "hard_currency": 0, "allies_start": 4, "enemy_groups": 2,
              "enemy_units": 3, "permanent_prices": [20, 20, 20, 20, 20],
              "coin_upgrade_before_last_fight": True}
    played.update(changes)
    return played


def report(seed, tries_by_level):
    """`tries_by_level`: per level from 1 on, the results of its attempts in order."""
    attempts = [attempt(level, result)
                for level, results in enumerate(tries_by_level, start=1) for result in results]
    return {"seed": seed, "attempts": attempts, "totals": {}}


WON = ["success"]
LOST_THEN_WON = ["failure", "success"]


def row_of(summary, level):
    return next(row for row in summary["levels"] if row["level"] == level)


class FirstTryTest(unittest.TestCase):

    def test_a_level_lost_first_counts_as_no_first_try_win_whatever_follows(self):
        reports = [report(1, [LOST_THEN_WON, WON, ["failure"]]),
                   report(2, [WON, ["failure", "failure", "success"]])]
        summary = balance_report.summarise(reports, 5)
        cases = [
            # level, seeds, first-try wins, attempts needed (mean, max) or None, unfinished
            (1, 2, 1, (1.5, 2), 0),
            (2, 2, 1, (2.0, 3), 0),
            (3, 1, 0, None, 1),
        ]
        for level, seeds, first_wins, needed, unfinished in cases:
            with self.subTest(level=level):
                row = row_of(summary, level)
                self.assertEqual(row["seeds"], seeds)
                self.assertEqual(row["first_try_wins"], first_wins)
                self.assertAlmostEqual(row["first_try_win_rate"], first_wins / seeds, places=4)
                self.assertEqual(row["unfinished"], unfinished)
                if needed is None:
                    self.assertIsNone(row["attempts_needed"])
                else:
                    self.assertAlmostEqual(row["attempts_needed"]["mean"], needed[0], places=3)
                    self.assertEqual(row["attempts_needed"]["max"], needed[1])
        self.assertEqual(summary["goals"]["most_attempts_for_a_level"]["found"], 3)


class WindowTest(unittest.TestCase):
    """Two seeds over `complete` levels, every one won at the first try except level
    `hard`, which both seeds lose first; `extra` levels more are played by seed 1 alone."""

    def summary(self, complete, hard, extra=0):
        tries = [LOST_THEN_WON if level == hard else WON for level in range(1, complete + 1)]
        reports = [report(1, tries + [WON] * extra), report(2, tries)]
        return balance_report.summarise(reports, 300)

    def test_every_whole_window_is_reported_up_to_and_including_the_last(self):
        cases = [
            # complete levels, extra levels of one seed, windows (from, to, rate)
            (24, 0, []),
            (25, 3, [(1, 25, 1.0)]),
            (50, 0, [(1, 25, 1.0), (26, 50, 0.96)]),
            (60, 7, [(1, 25, 1.0), (26, 50, 0.96)]),
        ]
        for complete, extra, windows in cases:
            with self.subTest(complete=complete, extra=extra):
                summary = self.summary(complete, hard=50, extra=extra)
                found = [(w["from"], w["to"], w["first_try_win_rate"]) for w in summary["windows"]]
                self.assertEqual(found, windows)
                goal = summary["goals"]["first_try_win_rate_every_25_levels"]
                self.assertEqual(goal["levels"], [1, complete])

    def test_the_goal_sees_the_window_that_ends_on_the_last_level(self):
        # Only the window of levels 26 to 50 holds the hard level 50.
        goal = self.summary(50, hard=50)["goals"]["first_try_win_rate_every_25_levels"]
        self.assertEqual(goal["lowest"], {"from": 26, "rate": 0.96})
        self.assertEqual(goal["highest"], {"from": 1, "rate": 1.0})
        self.assertFalse(goal["met"])

    def test_the_goal_waits_for_a_whole_window(self):
        goal = self.summary(24, hard=3)["goals"]["first_try_win_rate_every_25_levels"]
        self.assertIsNone(goal["met"])
        self.assertIsNone(goal["lowest"])
        goal = self.summary(25, hard=3)["goals"]["first_try_win_rate_every_25_levels"]
        self.assertEqual(goal["lowest"], {"from": 1, "rate": 0.96})
        self.assertFalse(goal["met"])


class GoalTest(unittest.TestCase):
    """Each goal just met at the edge of its range, and missed just past it."""

    def goals(self, reports):
        return balance_report.summarise(reports, 300)["goals"]

    def test_first_try_win_rate_between_60_and_95_percent(self):
        # Four seeds over 25 levels: 100 first tries, `lost` of them lost.
        for lost, rate, met in ((40, 0.6, True), (41, 0.59, False), (5, 0.95, True),
                                (4, 0.96, False)):
            with self.subTest(lost=lost):
                tries = [[LOST_THEN_WON if seed * 25 + level < lost else WON
                          for level in range(25)] for seed in range(4)]
                goal = self.goals([report(seed + 1, tries[seed]) for seed in range(4)])[
                    "first_try_win_rate_every_25_levels"]
                self.assertEqual(goal["lowest"], {"from": 1, "rate": rate})
                self.assertEqual(goal["met"], met)

    def test_at_most_four_attempts_for_a_level(self):
        for attempts, met in ((4, True), (5, False)):
            with self.subTest(attempts=attempts):
                tries = [["failure"] * (attempts - 1) + ["success"], WON]
                goal = self.goals([report(1, tries)])["most_attempts_for_a_level"]
                self.assertEqual(goal["found"], attempts)
                self.assertEqual(goal["met"], met)

    def test_between_10_and_120_game_seconds_an_attempt(self):
        for shortest, longest, met in ((10.0, 120.0, True), (9.99, 120.0, False),
                                       (10.0, 120.01, False)):
            with self.subTest(shortest=shortest, longest=longest):
                played = [attempt(1, "success", game_seconds=longest),
                          attempt(2, "success", game_seconds=shortest),
                          attempt(3, "success", game_seconds=50.0)]
                goal = self.goals([{"seed": 1, "attempts": played}])["game_seconds_per_attempt"]
                self.assertEqual(goal["found"], [shortest, longest])
                self.assertEqual(goal["met"], met)

    def test_gems_after_level_20_at_most_twice_the_next_five_prices(self):
        # The next five prices sum to 100; level 20 and below are not judged. Seed 1 holds
        # 10 gems, 12 at level 22; seed 2 holds 5 but for levels 20 and 21.
        cases = [
            # gems held at level 20 and at level 21 on seed 2, the worst found (ratio, seed,
            # level), met
            (500, 200, (2.0, 2, 21), True),
            (500, 201, (2.01, 2, 21), False),
            (500, 0, (0.12, 1, 22), True),
        ]
        for early, late, worst, met in cases:
            with self.subTest(late=late):
                seeds = [[attempt(level, "success", hard_currency=gems) for level in range(1, 23)]
                         for gems in (10, 5)]
                seeds[0][21]["hard_currency"] = 12
                seeds[1][19]["hard_currency"] = early
                seeds[1][20]["hard_currency"] = late
                goal = self.goals([{"seed": seed + 1, "attempts": played}
                                   for seed, played in enumerate(seeds)])[
                    "gems_over_next_five_permanent_prices"]
                self.assertEqual(goal["found"],
                                 {"ratio": worst[0], "seed": worst[1], "level": worst[2]})
                self.assertEqual(goal["met"], met)
    def test_a_coin_upgrade_affordable_before_the_last_fight_from_level_2_on(self):
        # Two seeds over levels 1 to 3, seed 2 failing level 3 once: 7 attempts, 5 of them
        # from level 2 on; the coin tutorial's level 1 is not judged.
        cases = [
            # attempts (seed, index) whose shop stayed shut, share found, first shut, met
            ([], 1.0, [], True),
            ([(1, 0), (2, 0)], 1.0, [], True),
            ([(2, 3)], 0.8, [{"seed": 2, "level": 3}], False),
            ([(1, 1), (2, 2)], 0.6, [{"seed": 1, "level": 2}, {"seed": 2, "level": 3}], False),
        ]
        for shut, share, first, met in cases:
            with self.subTest(shut=shut):
                reports = [report(1, [WON, WON, WON]), report(2, [WON, WON, LOST_THEN_WON])]
                for seed, index in shut:
                    reports[seed - 1]["attempts"][index]["coin_upgrade_before_last_fight"] = False
                goal = self.goals(reports)["coin_upgrade_affordable_before_last_fight"]
                self.assertEqual(goal["found"], share)
                self.assertEqual(goal["first_shut"], first)
                self.assertEqual(goal["met"], met)


if __name__ == "__main__":
    unittest.main()
