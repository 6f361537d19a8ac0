#!/usr/bin/env python3
"""Plays every campaign level and a battle royale with the autoplay bot over a range of seeds at each
skill and prints the share of fights won as a Markdown table: the campaign's difficulty curve, measured.

    python3 tools/autoplay_win_rates.py [--quarn build/bin/quarn] [--seeds 10] [--skills 0.5 1.0] [--jobs 6]
                                        [--levels 10] [--no-royale]
"""
import argparse
import concurrent.futures
import json
import subprocess
import tempfile


def play(quarn, fight, seed, skill, seconds):
    with tempfile.TemporaryDirectory(prefix="quarn-autoplay-") as data:
        run = subprocess.run([quarn, "--headless", "--fresh-data", "--data-dir", data, "--play", fight,
                              "--autoplay", "--seed", str(seed), "--skill", str(skill), "--seconds", str(seconds)],
                             capture_output=True, text=True, env={"SDL_AUDIODRIVER": "dummy"})
    lines = [line for line in run.stdout.splitlines() if line.startswith("{")]
    return json.loads(lines[-1]).get("result") == "won" if lines else False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quarn", default="build/bin/quarn")
    parser.add_argument("--levels", type=int, default=10)
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--skills", type=float, nargs="+", default=[0.5, 1.0])
    parser.add_argument("--seconds", type=float, default=400, help="game time after which a fight counts as not won")
    parser.add_argument("--royale-seconds", type=float, default=900,
                        help="game time after which a battle royale counts as not won")
    parser.add_argument("--no-royale", action="store_true", help="the campaign's levels only")
    parser.add_argument("--jobs", type=int, default=6)
    args = parser.parse_args()
    rows = [(str(level), f"campaign:{level}", args.seconds) for level in range(1, args.levels + 1)]
    if not args.no_royale:
        rows.append(("battle royale", "royale", args.royale_seconds))
    runs = [(fight, seed, skill, seconds) for _, fight, seconds in rows for skill in args.skills
            for seed in range(1, args.seeds + 1)]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        won = dict(zip(runs, pool.map(lambda r: play(args.quarn, *r), runs)))
    print("| level | " + " | ".join(f"skill {s:g}" for s in args.skills) + " |")
    print("|---|" + "---|" * len(args.skills))
    for label, fight, seconds in rows:
        cells = [f"{sum(won[(fight, seed, s, seconds)] for seed in range(1, args.seeds + 1))}/{args.seeds}"
                 for s in args.skills]
        print(f"| {label} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
