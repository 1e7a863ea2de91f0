#!/usr/bin/python3
"""Measures the page's start: web/measure_start.py SITE [--runs N]

Prints what the page weighs as served (gzip) and the time from opening the address to a tappable PLAY (the
start screen's PLAY button drawn), on the local server and through Chromium's network emulation at 1.6 Mbps
down, 0.75 Mbps up and 560 ms latency (a slow phone connection). A fresh browser each run: nothing cached.
"""
import argparse
import gzip
import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve  # noqa: E402
from browser_tools import button_green, open_browser, screenshot, share  # noqa: E402

NETWORKS = {
    "local": None,
    "1.6 Mbps, 560 ms": {"offline": False, "latency": 560, "downloadThroughput": 1.6e6 / 8,
                         "uploadThroughput": 0.75e6 / 8},
}


def served_size(site):
    sizes = {}
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        sizes[name] = (len(data), len(gzip.compress(data, 9)))
    return sizes


def time_to_play(base, network):
    driver = open_browser()
    try:
        if network:
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.emulateNetworkConditions", network)
        started = time.time()
        driver.get(base)
        while time.time() - started < 180:
            if driver.execute_script("return document.body.dataset.state") == "running":
                shot = screenshot(driver, "/tmp/zapwell-measure.png")
                if share(shot, (0.1, 0.6, 0.9, 0.9), button_green) > 0.02:
                    return time.time() - started
            time.sleep(0.1)
        return float("nan")
    finally:
        driver.quit()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=3)
    options = parser.parse_args()
    sizes = served_size(options.site)
    for name, (raw, packed) in sizes.items():
        print(f"measure: {name:22} {raw / 1e6:6.2f} MB, {packed / 1e6:5.2f} MB gzipped")
    game = [n for n in sizes if n.startswith("zapwell.") or n == "index.html"]
    print(f"measure: the page as served (index.html, zapwell.js, .wasm, .data): "
          f"{sum(sizes[n][1] for n in game) / 2**20:.2f} MiB gzipped")
    os.environ["ZAPWELL_SERVE_QUIET"] = "1"
    server = serve.make_server(options.site)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    for label, network in NETWORKS.items():
        times = sorted(time_to_play(base, network) for _ in range(options.runs))
        print(f"measure: time to a tappable PLAY, {label}: median {times[len(times) // 2]:.1f} s "
              f"(runs: {', '.join(f'{t:.1f}' for t in times)}; load average {os.getloadavg()[0]:.0f})", flush=True)
    server.shutdown()


if __name__ == "__main__":
    main()
