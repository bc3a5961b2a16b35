#!/usr/bin/python3
"""scripts/balance against the reports it reads: the same seeds, played here straight from
the program, give the per-level and per-attempt figures that balance.json holds."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "data")
SEEDS = 2
ATTEMPTS = 5


def program():
    # The program of the build under test: the test must not build one of its own.
    return os.environ.get("LT_PROGRAM", os.path.join(ROOT, "build", "app", "legiontrail"))


def play(seed):
    with tempfile.TemporaryDirectory() as save:
        out = subprocess.run(
            [program(), "--headless", "--autoplay", str(ATTEMPTS), "--seed", str(seed),
             "--save-dir", save, "--data-dir", DATA, "--report", "json"],
            check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def balance(*args, out):
    return subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "balance"),
                           "--program", program(), *args, "--out", out],
                          capture_output=True, text=True)


def mean(values):
    return sum(values) / len(values)


class BalanceScriptTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        run = balance("--seeds", str(SEEDS), "--attempts", str(ATTEMPTS), "--data-dir", DATA,
                      out=cls.folder.name)
        if run.returncode != 0:
            raise AssertionError(f"scripts/balance exited {run.returncode}:\n{run.stderr}")
        with open(os.path.join(cls.folder.name, "balance.json")) as file:
            cls.summary = json.load(file)
        cls.reports = [play(seed) for seed in range(1, SEEDS + 1)]

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_writes_a_picture_beside_the_figures(self):
        with open(os.path.join(self.folder.name, "balance.png"), "rb") as file:
            picture = file.read()
        self.assertEqual(picture[:8], b"\x89PNG\r\n\x1a\n")
        self.assertGreater(len(picture), 20000)

    def test_each_level_holds_the_figures_of_the_attempts_at_it(self):
        self.assertEqual(self.summary["seeds"], list(range(1, SEEDS + 1)))
        self.assertEqual(self.summary["attempts"], ATTEMPTS)
        played_levels = sorted({a["level"] for r in self.reports for a in r["attempts"]})
        self.assertEqual([row["level"] for row in self.summary["levels"]], played_levels)
        for row in self.summary["levels"]:
            level = row["level"]
            with self.subTest(level=level):
                tries = [[a for a in r["attempts"] if a["level"] == level] for r in self.reports]
                tries = [t for t in tries if t]
                self.assertEqual(row["seeds"], len(tries))
                first_wins = [t[0]["result"] == "success" for t in tries]
                self.assertEqual(row["first_try_wins"], sum(first_wins))
                self.assertAlmostEqual(row["first_try_win_rate"], sum(first_wins) / len(tries),
                                       places=3)
                won = [len(t) for t in tries if t[-1]["result"] == "success"]
                self.assertEqual(row["unfinished"], len(tries) - len(won))
                if won:
                    self.assertAlmostEqual(row["attempts_needed"]["mean"], mean(won), places=2)
                    self.assertEqual(row["attempts_needed"]["max"], max(won))
                every = [a for t in tries for a in t]
                for key in ("allies_start", "enemy_units", "game_seconds"):
                    values = [a[key] for a in every]
                    self.assertAlmostEqual(row[key]["mean"], mean(values), places=2, msg=key)
                    self.assertEqual(row[key]["min"], min(values), key)
                    self.assertEqual(row[key]["max"], max(values), key)

    def test_the_run_follows_the_balances_attempt_by_attempt(self):
        self.assertEqual(len(self.summary["run"]), ATTEMPTS)
        for index, row in enumerate(self.summary["run"]):
            attempts = [r["attempts"][index] for r in self.reports]
            with self.subTest(attempt=index + 1):
                for key in ("soft_currency", "hard_currency", "level"):
                    values = [a[key] for a in attempts]
                    self.assertEqual(row[key]["min"], min(values), key)
                    self.assertEqual(row[key]["max"], max(values), key)
                prices = [sum(a["permanent_prices"]) for a in attempts]
                self.assertAlmostEqual(row["next_five_permanent_prices"]["mean"], mean(prices),
                                       places=2)

    def test_goals_are_measured_on_the_same_attempts(self):
        goals = self.summary["goals"]
        seconds = [a["game_seconds"] for r in self.reports for a in r["attempts"]]
        self.assertEqual(goals["game_seconds_per_attempt"]["found"], [min(seconds), max(seconds)])
        most = max(len([a for a in r["attempts"] if a["level"] == level])
                   for r in self.reports for level in {a["level"] for a in r["attempts"]})
        self.assertEqual(goals["most_attempts_for_a_level"]["found"], most)
        judged = [a["coin_upgrade_before_last_fight"] for r in self.reports for a in r["attempts"]
                  if a["level"] >= 2]
        self.assertTrue(judged, "the run reaches the second level")
        self.assertEqual(goals["coin_upgrade_affordable_before_last_fight"]["found"],
                         round(sum(judged) / len(judged), 4))

    def test_refuses_sizes_that_are_not_positive_whole_numbers_and_a_missing_program(self):
        with tempfile.TemporaryDirectory() as out:
            for args in (["--seeds", "0"], ["--attempts", "-3"], ["--seeds", "many"],
                         ["--program", os.path.join(out, "no_such_program")]):
                with self.subTest(args=args):
                    run = balance(*args, out=out)
                    self.assertEqual(run.returncode, 2)
                    self.assertIn(args[0], run.stderr)
                    self.assertFalse(os.path.exists(os.path.join(out, "balance.json")))


if __name__ == "__main__":
    unittest.main()
