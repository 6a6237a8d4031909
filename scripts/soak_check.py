"""Checks a soak run's log and report; prints the figures and exits 1 on the first broken rule."""

import argparse
import json
import re
import sys

SANITIZER_LINES = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|SUMMARY: \w+Sanitizer")
EXPECTED_POOLS = ("survivors", "zombies", "cached objects")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--waves", type=int, required=True)
    parser.add_argument("--status", type=int, required=True)
    parser.add_argument("--start-money", type=int, required=True)
    parser.add_argument("--stored-money", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--report", required=True)
    args = parser.parse_args()
    failures = []

    with open(args.log, encoding="utf-8", errors="replace") as log:
        reports = [line.rstrip() for line in log if SANITIZER_LINES.search(line)]
    if reports:
        failures.append("sanitizer reports:\n  " + "\n  ".join(reports[:10]))
    if args.status != 0:
        failures.append(f"the run ended with status {args.status}")

    try:
        with open(args.report, encoding="utf-8") as file:
            report = json.load(file)
    except (OSError, ValueError) as error:
        failures.append(f"no readable report: {error}")
        return finish(failures)

    waves = report["waves"]
    if len(waves) != args.waves:
        failures.append(f"{len(waves)} waves settled, {args.waves} asked for")
    # Each settlement names its scanning wave: the next one, or wave 1 of a run started again.
    for earlier, later in zip(waves, waves[1:]):
        if later["wave"] != earlier["wave"] + 1 and later["wave"] != 1:
            failures.append(f"wave {later['wave']} settled after wave {earlier['wave']}")

    money = args.start_money
    for wave in waves:
        if wave["money_before"] != money:
            failures.append(f"wave {wave['wave']} started its settlement at {wave['money_before']}, not {money}")
        if wave["money_after"] != wave["money_before"] + wave["net_income"]:
            failures.append(f"wave {wave['wave']}: {wave['money_before']} + {wave['net_income']} "
                            f"is not {wave['money_after']}")
        money = wave["money_after"]
    added = sum(wave["net_income"] for wave in waves)
    if args.stored_money != str(args.start_money + added):
        failures.append(f"stored money {args.stored_money}, but {args.start_money} + {added} = {args.start_money + added}")

    pools = {pool["pool"]: pool for pool in report.get("pools", [])}
    for name in EXPECTED_POOLS:
        if name not in pools:
            failures.append(f"no account of the {name}")
    for pool in report.get("pools", []):
        balanced = (pool["lost"] == 0 and pool["doubled"] == 0 and pool["idle"] + pool["out"] == pool["made"])
        if not balanced:
            failures.append(f"the {pool['pool']} do not add up: {pool}")

    attacks = report.get("attacks", [])
    breached = sum(1 for attack in attacks if attack["outcome"] == "breached")
    print(f"soak: {len(waves)} waves settled in {report['game_seconds']:.0f} game seconds "
          f"({report['wall_seconds']:.0f} s of wall time), {len(report['decisions'])} decisions, "
          f"{len(attacks)} attacks ({breached} breached)")
    print(f"soak: money: start {args.start_money}, the settlements added {added}, stored {args.stored_money}")
    for pool in report.get("pools", []):
        print(f"soak: {pool['pool']}: made {pool['made']}, idle {pool['idle']}, out {pool['out']}, "
              f"lost {pool['lost']}, doubled {pool['doubled']}")
    return finish(failures)


def finish(failures):
    for failure in failures:
        print(f"soak: FAILED: {failure}", file=sys.stderr)
    if not failures:
        print("soak: passed (no sanitizer report, no leak, every pool balanced, every wave settled once, money adds up)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
