"""The balance run's figures from each player's run report, as a table, and a plot of money and rank."""

import argparse
import json
import statistics
import sys
from collections import defaultdict


def mean_and_spread(values):
    if not values:
        return 0.0, 0.0
    return statistics.fmean(values), statistics.pstdev(values)


def figures_of(report):
    waves = report["waves"]
    attacks = report["attacks"]
    rolls = report["attack_rolls"]
    income_mean, income_spread = mean_and_spread([wave["net_income"] for wave in waves])
    zombies_by_wave = defaultdict(list)
    for attack in attacks:
        zombies_by_wave[attack["scanning_wave"]].append(attack["zombies_spawned"])
    decisions = report["decisions"]
    return {
        "waves": len(waves),
        "game_seconds": report["game_seconds"],
        "wall_seconds": report["wall_seconds"],
        "income_mean": income_mean,
        "income_spread": income_spread,
        "right": sum(1 for decision in decisions if decision["right"]) / len(decisions) if decisions else 0.0,
        "attacks": len(attacks),
        "attacks_per_wave": len(attacks) / len(waves) if waves else 0.0,
        "rolls_triggered": sum(1 for roll in rolls if roll["triggered"]) / len(rolls) if rolls else 0.0,
        "breach_rate": sum(1 for attack in attacks if attack["outcome"] == "breached") / len(attacks) if attacks else 0.0,
        "zombies_by_wave": {wave: statistics.fmean(counts) for wave, counts in sorted(zombies_by_wave.items())},
        "money": [wave["money_after"] for wave in waves],
        "rank": [wave["rank_after"] for wave in waves],
        "final_money": waves[-1]["money_after"] if waves else None,
        "final_rank": waves[-1]["rank_after"] if waves else None,
    }


def runs_of(by_wave):
    """(first wave, last wave, value) for each run of consecutive waves with the same value."""
    runs = []
    for wave, value in by_wave.items():
        if runs and runs[-1][1] == wave - 1 and runs[-1][2] == value:
            runs[-1][1] = wave
        else:
            runs.append([wave, wave, value])
    return runs


def print_table(figures):
    header = (f"{'player':<8} {'waves':>6} {'net/wave':>9} {'spread':>8} {'right':>6} {'attacks':>8} "
              f"{'att/wave':>9} {'rolls hit':>9} {'breach':>7} {'money':>9} {'rank':>5} {'game s/s':>9}")
    print(header)
    print("-" * len(header))
    for policy, figure in figures.items():
        speed = figure["game_seconds"] / figure["wall_seconds"] if figure["wall_seconds"] else 0.0
        print(f"{policy:<8} {figure['waves']:>6} {figure['income_mean']:>9.1f} {figure['income_spread']:>8.1f} "
              f"{figure['right']:>6.0%} {figure['attacks']:>8} {figure['attacks_per_wave']:>9.3f} "
              f"{figure['rolls_triggered']:>9.1%} {figure['breach_rate']:>7.1%} {figure['final_money']!s:>9} "
              f"{figure['final_rank']!s:>5} {speed:>9.0f}")
    print()
    print("zombies per attack by scanning wave (mean over the attacks in that wave):")
    for policy, figure in figures.items():
        by_wave = ", ".join(f"{first}: {count:g}" if first == last else f"{first}-{last}: {count:g}"
                            for first, last, count in runs_of(figure["zombies_by_wave"]))
        print(f"  {policy:<8} {by_wave or 'no attack'}")


def plot(figures, path):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as pyplot

    fig, (money_axes, rank_axes) = pyplot.subplots(2, 1, sharex=True, figsize=(10, 7))
    for policy, figure in figures.items():
        settled = range(1, figure["waves"] + 1)
        money_axes.plot(settled, figure["money"], label=policy)
        rank_axes.step(settled, figure["rank"], where="post", label=policy)
    money_axes.set_ylabel("money after the settlement")
    money_axes.set_title("Money and rank over the scanning waves")
    money_axes.legend()
    money_axes.grid(alpha=0.3)
    rank_axes.set_ylabel("rank index")
    rank_axes.set_xlabel("settled scanning wave")
    rank_axes.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    print(f"\nplot: {path}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--plot", help="PNG file for money and rank over the waves")
    parser.add_argument("runs", nargs="+", help="POLICY=REPORT.json")
    args = parser.parse_args()
    figures = {}
    for run in args.runs:
        policy, _, path = run.partition("=")
        with open(path, encoding="utf-8") as file:
            figures[policy] = figures_of(json.load(file))
    print_table(figures)
    if args.plot:
        plot(figures, args.plot)
    return 0


if __name__ == "__main__":
    sys.exit(main())
