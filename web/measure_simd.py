#!/usr/bin/python3
"""Compares the wasm SIMD page with the plain one: web/measure_simd.py SIMD_SITE PLAIN_SITE [--rounds N]

Both pages are served side by side and played in turn, a fresh headless Chromium each run, by the bot with
the browser test's address (levels 1 to 3 at one device pixel per CSS pixel; --query changes it). Prints,
per page, the medians of the physics step's mean time and of the frame's main-thread time from the bot's
report, and of the time from navigation to the first frame, then the ratios SIMD / plain. The plain page:
`cmake --preset web -B build/web-plain -DZW_WEB_PREFIX=... -DZW_WEB_SIMD=OFF` and build it.
"""
import argparse
import json
import os
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve  # noqa: E402
from browser_tools import open_browser  # noqa: E402


def one_run(base, query):
    driver = open_browser()
    try:
        driver.get(base + query)
        deadline = time.time() + 600
        while driver.execute_script("return document.body.dataset.state") != "ended":
            if time.time() > deadline:
                raise RuntimeError("the bot did not finish")
            time.sleep(0.5)
        report = json.loads(driver.find_element("id", "report").get_attribute("textContent") or "{}")
        first = driver.execute_script(
            "var m = performance.getEntriesByName('zapwell-first-frame'); return m.length ? m[0].startTime : 0")
        return report["physicsStepMs"]["mean"], report["frameCpuMs"]["mean"], first, report.get("won", 0)
    finally:
        driver.quit()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("simd_site")
    parser.add_argument("plain_site")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--query", default="?level=1&autoplay&levels=3&report&dpr=1")
    options = parser.parse_args()
    os.environ["ZAPWELL_SERVE_QUIET"] = "1"
    bases = {}
    servers = []
    for name, site in (("simd", options.simd_site), ("plain", options.plain_site)):
        server = serve.make_server(site)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        servers.append(server)
        bases[name] = f"http://127.0.0.1:{server.server_address[1]}/"
    runs = {"simd": [], "plain": []}
    loads = []
    for r in range(options.rounds):
        for name in ("simd", "plain") if r % 2 == 0 else ("plain", "simd"):
            loads.append(os.getloadavg()[0])
            physics, frame, first, won = one_run(bases[name], options.query)
            runs[name].append((physics, frame, first))
            print(f"measure-simd: {name:5} physics {physics * 1e3:7.2f} us a step, frame {frame:7.2f} ms, "
                  f"first frame {first:6.0f} ms, won {won}", flush=True)
    medians = {n: [statistics.median(v[i] for v in runs[n]) for i in range(3)] for n in runs}
    for name, (physics, frame, first) in medians.items():
        print(f"measure-simd: {name:5} median: physics {physics * 1e3:.2f} us a step, frame {frame:.2f} ms, "
              f"first frame {first:.0f} ms")
    s, p = medians["simd"], medians["plain"]
    print(f"measure-simd: SIMD / plain: physics {s[0] / p[0]:.2f}x, frame {s[1] / p[1]:.2f}x, first frame "
          f"{s[2] / p[2]:.2f}x ({options.rounds} rounds alternated; load average {min(loads):.0f}-{max(loads):.0f} "
          f"on {os.cpu_count()} cores)")
    for server in servers:
        server.shutdown()


if __name__ == "__main__":
    main()
