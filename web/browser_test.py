#!/usr/bin/python3
"""Plays the built page in headless Chromium as a phone would: web/browser_test.py SITE SHOTS [--only GROUP ...]

Each group runs in a fresh browser (its own storage) and fails on its first failed check, on any warning or
error in the console, and on a crashed page:
  start     the time to the first frame (printed), wasm SIMD in the browser, the start screen drawn at the
            right pixel ratio, a touch on PLAY that starts the game and the sound
            (held back until a gesture, as on a phone), no GL call that waits on the GPU in any frame
  player    a player who sees only the screen wins level 1 with drags and taps, taps NEXT, finds level 2 after
            a reload (web/player.py)
  bot       the bot plays levels 1 to 3, its report is read from the page, a reload finds the progress
  saves     only changed files are written, a refused save is tried again and told, no storage is told
  tabs      one tab owns the saves; another says so, and can take over once the first closes
  flags     address flags a page has no use for, or out of range, are ignored with a console line
  downloads failed downloads time out, name the file and recover with Retry
  offline   once the page has run it starts with no network
  update    a new version is kept whole beside the old, offered, and then replaces it
  graphics  a lost WebGL context comes back and play goes on where it stood
  nowebgl2  a browser without WebGL 2 gets a message and downloads nothing
  replays   a run recorded in the page plays back on the desktop with every state the same, and a desktop
            replay plays in the page, which says whether every state matched
Exits non-zero when a group fails. web/break_test.py shows each check failing on a broken copy of the page.
"""
import argparse
import shutil
import json
import os
import sys
import threading
import time

from selenium.common.exceptions import WebDriverException

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_loads  # noqa: E402
import browser_saves  # noqa: E402
import browser_graphics  # noqa: E402
import browser_replays  # noqa: E402
import player  # noqa: E402
import serve  # noqa: E402
from browser_tools import (COUNT_GL_SYNCS, HOLD_SOUND_FOR_A_GESTURE, VIEWPORT, Failed, audio_state, check, check_console_clean, colours, fail, load, log,  # noqa: E402
                           open_browser, remote_slate, saved_user, screenshot, share, tap_play, title_orange,
                           button_green, wait_for)

# Chromium's own deprecation notice for the audio node SDL's web audio uses; nothing the page can change.
BROWSER_NOTICES = ("ScriptProcessorNode is deprecated",)


def drawn_ratio(driver):
    """The canvas's drawn pixels per CSS pixel, and the ratio it should have (the device's, capped at 2)."""
    w, drawn, device = driver.execute_script("return [canvas.clientWidth, canvas.width, window.devicePixelRatio]")
    return drawn / max(1, w), device


def wasm_simd(driver):
    """Whether the browser runs wasm SIMD (a module with one v128 instruction validates)."""
    return driver.execute_script(
        "return WebAssembly.validate(new Uint8Array([0,97,115,109,1,0,0,0,1,5,1,96,0,1,123,3,2,1,0,"
        "10,10,1,8,0,65,0,253,15,253,98,11]))")


def start_screen(driver, base, shots):
    load(driver, base)
    first = wait_for(driver, "var m = performance.getEntriesByName('zapwell-first-frame');"
                     "return m.length ? m[0].startTime : 0", 60, "the page marks its first frame")
    nav = driver.execute_script("var n = performance.getEntriesByType('navigation')[0];"
                                "return [n.responseEnd, n.domContentLoadedEventEnd]")
    log(f"navigation to the first frame: {first:.0f} ms (page received at {nav[0]:.0f} ms, "
        f"its document ready at {nav[1]:.0f} ms; load average {os.getloadavg()[0]:.0f})")
    check(0 < nav[0] <= first, f"the first frame comes after the page arrived ({first:.0f} ms)")
    check(wasm_simd(driver), "the browser runs wasm SIMD, which the page is built for")
    size = driver.execute_script("return [canvas.clientWidth, canvas.clientHeight, canvas.width, canvas.height]")
    check(size[0] == VIEWPORT["width"] and size[1] == VIEWPORT["height"],
          f"the canvas fills the portrait viewport ({size[0]}x{size[1]} CSS pixels, {size[2]}x{size[3]} drawn)")
    ratio = size[2] / size[0], size[3] / size[1]
    check(ratio == (2.0, 2.0), f"the canvas draws 2 device pixels per CSS pixel on a ratio-2 phone ({ratio})")
    # The game's own loading veil fades out over the first screen; a busy machine draws it slowly.
    deadline = time.time() + 60
    while True:
        start = screenshot(driver, os.path.join(shots, "start.png"))
        # Both the button and the title in their own colours: through the fading veil the green shows first.
        if (share(start, (0.1, 0.6, 0.9, 0.9), button_green) > 0.02 and
                share(start, (0.1, 0.05, 0.9, 0.3), title_orange) > 0.02) or time.time() > deadline:
            break
        time.sleep(0.5)
    check(colours(start) > 500, f"the start screen is drawn ({colours(start)} colours)")
    check(share(start, (0.1, 0.05, 0.9, 0.3), title_orange) > 0.02, "the title is on the start screen")
    check(share(start, (0.5, 0.55, 1.0, 0.95), remote_slate) > 0.05, "the remote is on the start screen")
    check(audio_state(driver) == "suspended", "the sound waits for a gesture before the first tap")
    check_no_gl_waits(driver, "on the start screen")

    tap_play(driver, shots, "start.png")
    time.sleep(2.0)
    playing = screenshot(driver, os.path.join(shots, "play.png"))
    check(share(playing, (0.1, 0.6, 0.9, 0.9), button_green) < 0.01, "the tap on PLAY left the start screen")
    check(share(playing, (0.5, 0.55, 1.0, 0.95), remote_slate) > 0.05, "the remote is on the play screen")
    check(colours(playing) > 500, f"the play screen is drawn ({colours(playing)} colours)")
    check(audio_state(driver) == "running", "sound runs after the first tap")
    check(driver.execute_script("return window.scrollX === 0 && window.scrollY === 0"), "the page did not scroll")
    check_no_gl_waits(driver, "in play")
    # ?dpr caps the ratio.
    load(driver, base, "?dpr=1", settle=1)
    check(drawn_ratio(driver)[0] == 1.0, f"?dpr=1 draws one device pixel per CSS pixel ({drawn_ratio(driver)[0]})")


def check_no_gl_waits(driver, where, seconds=2.0):
    """No WebGL call that waits for the GPU (a state query, a read) in any frame of a steady screen."""
    before = driver.execute_script("return JSON.stringify(window.zapwellGlSyncs)")
    time.sleep(seconds)
    a, b = json.loads(before), json.loads(driver.execute_script("return JSON.stringify(window.zapwellGlSyncs)"))
    frames = b["frames"] - a["frames"]
    calls = {name: n - a["names"].get(name, 0) for name, n in b["names"].items() if n != a["names"].get(name, 0)}
    per_frame = (b["calls"] - a["calls"]) / max(1, frames)
    log(f"GL calls that wait on the GPU {where}: {per_frame:.2f} per frame over {frames} frames {calls}")
    check(frames > 0 and per_frame == 0, f"no GL call waits on the GPU in a frame {where}")


def a_player_wins_level_one(driver, base, shots):
    """A person's first session: PLAY, level 1 won by dragging and tapping, NEXT, a reload on level 2.

    The page draws one device pixel per CSS pixel here: software WebGL fills a phone's two-per-pixel canvas at a
    few frames a second, too slow for anyone's thumb (a phone's GPU has no such trouble).
    """
    load(driver, base, "?dpr=1")
    # The start group checks the gesture policy itself; here the sound is put to sleep as a phone keeps it.
    driver.execute_script("Module.SDL2.audioContext.suspend()")
    wait_for(driver, "return Module.SDL2.audioContext.state === 'suspended'", 5, "the sound is held back")
    hands = player.Player(driver, VIEWPORT, log)
    pressed = hands.press_play()
    if not pressed:
        screenshot(driver, os.path.join(shots, "player-no-play.png"))
    check(pressed, "the player finds PLAY and taps it")
    check(audio_state(driver) == "running", "the player hears the game after the first tap")
    phase = time.time()
    won = hands.play_until_won(attempts=3, seconds=30)
    if not won:
        for line in hands.trace[-40:]:
            log("the player: " + line)
    check(won, "the player's drags and taps win level 1")
    log(f"the player's level 1 took {time.time() - phase:.0f} s")
    screenshot(driver, os.path.join(shots, "player-won.png"))
    check(hands.press_next(), "the player taps NEXT on the win screen")
    wait_for(driver, "try { return JSON.parse(FS.readFile('/data/USER_DATA.json', {encoding: 'utf8'}))"
             ".currentLevel === 2; } catch (e) { return false; }", 10, "level 2 is saved once NEXT is tapped")
    wait_for(driver, "return !Module.zapwellPersistPending()", 10, "the saved data reaches IndexedDB")
    load(driver, base, "?dpr=1")
    kept = saved_user(driver)
    check(kept is not None and kept.get("currentLevel") == 2, f"after a reload the player is on level 2 ({kept})")
    screenshot(driver, os.path.join(shots, "player-after-reload.png"))


def the_bot_plays(driver, base, shots):
    """The bot plays levels 1 to 3 and its report comes back through the page; a reload keeps the progress.

    At one device pixel per CSS pixel: software WebGL fills a phone's two-per-pixel canvas at a few frames a
    second, which the bot survives but which makes the run slow.
    """
    phase = time.time()
    driver.get(base + "?level=1&autoplay&levels=3&report&dpr=1")
    wait_for(driver, "return document.body.dataset.state === 'ended'", 240, "the bot finishes three levels")
    report = json.loads(driver.find_element("id", "report").get_attribute("textContent") or "{}")
    won = [entry["level"] for entry in report.get("levels", []) if entry.get("won")]
    check(won == [1, 2, 3] and not report.get("errors"), f"the bot won levels 1 to 3 (report: {report})")
    log(f"the bot's three levels took {time.time() - phase:.0f} s")
    frames = report.get("frameCpuMs", {})
    check(0 < frames.get("mean", 0) <= frames.get("worst", 0) and report.get("peakMemoryMiB", 0) > 0,
          f"the report measures the page's frames and memory ({frames}, {report.get('peakMemoryMiB')} MiB)")
    physics = report.get("physicsStepMs", {})
    check(physics.get("steps", 0) > 0 and physics.get("mean", 0) > 0,
          f"the report measures the physics steps ({physics})")
    log(f"frames: mean {frames['mean']:.2f} ms of the main thread; physics: {physics['mean'] * 1e3:.1f} us a "
        f"step over {physics['steps']} steps")
    before = saved_user(driver)
    check(before is not None and before.get("currentLevel", 0) > 1, f"the progress is saved ({before})")
    wait_for(driver, "return !Module.zapwellPersistPending()", 10, "the saved data reaches IndexedDB")
    load(driver, base)
    after = saved_user(driver)
    check(after == before, f"the progress survives a reload ({after})")
    screenshot(driver, os.path.join(shots, "after-reload.png"))


def without_webgl2(driver, base, shots):
    """A browser without WebGL 2 gets a message, not a black page, and downloads nothing of the game."""
    driver.get(base)
    text = wait_for(driver, "var m = document.getElementById('message');"
                    "return m.style.display === 'flex' ? m.textContent : ''", 10, "the no-WebGL 2 message shows")
    check("WebGL 2" in text, f"without WebGL 2 the page says so ({text[:60]}...)")
    loaded = driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
    check(not any(name.endswith((".js", ".wasm", ".data")) for name in loaded),
          "without WebGL 2 nothing of the game is downloaded")


# The scripts a group's pages run first: the GL call counter, and sound held back until a gesture. Each group
# takes only what its checks read.
COUNT = (COUNT_GL_SYNCS,)
SOUND = (HOLD_SOUND_FOR_A_GESTURE,)

# name: (run(driver, base, shots), Chromium flags, console texts the group expects, scripts)
GROUPS = {
    "start": (start_screen, (), (), COUNT + SOUND),
    "player": (a_player_wins_level_one, (), (), ()),
    "bot": (the_bot_plays, (), (), ()),
    "saves": (browser_saves.run, (), browser_saves.EXPECTED_CONSOLE, ()),
    "tabs": (browser_saves.one_tab_owns_the_saves, (), browser_saves.EXPECTED_CONSOLE, ()),
    "flags": (browser_loads.flags_are_checked, (), browser_loads.EXPECTED_CONSOLE, ()),
    "downloads": (browser_loads.failed_downloads_recover, (), browser_loads.EXPECTED_CONSOLE, ()),
    "offline": (browser_loads.plays_offline, (), (), ()),
    "update": (browser_loads.a_new_version_replaces_the_old, (), (), ()),
    "graphics": (browser_graphics.run, (), browser_graphics.EXPECTED_CONSOLE, COUNT),
    "nowebgl2": (without_webgl2, ("--disable-webgl2",), (), ()),
    "replays": (browser_replays.run, (), browser_replays.EXPECTED_CONSOLE, ()),
}


def run_group(name, base, shots):
    run, flags, expected, scripts = GROUPS[name]
    for attempt in (1, 2):
        driver = open_browser(flags, scripts=scripts)
        try:
            log(f"--- {name}")
            started = time.time()
            run(driver, base, shots)
            check_console_clean(driver, BROWSER_NOTICES + tuple(expected))
            log(f"--- {name} passed in {time.time() - started:.0f} s")
            return
        except WebDriverException as e:
            # The browser's own process dying (the machine ran out of memory, say) says nothing about the
            # game; one fresh browser gets a second go. A second crash, or a page that stops answering
            # (a hung main thread), fails.
            if "crashed" not in str(e) or attempt == 2:
                fail(f"the page stopped answering ({str(e).splitlines()[0][:160]})")
            log(f"the browser tab crashed ({str(e).splitlines()[0]}); once more in a new browser")
        finally:
            try:
                driver.quit()
            except WebDriverException:
                pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("shots")
    parser.add_argument("--only", nargs="*", choices=list(GROUPS), help="run only these groups")
    options = parser.parse_args()
    os.makedirs(options.shots, exist_ok=True)
    os.environ["ZAPWELL_SERVE_QUIET"] = "1"
    server = serve.make_server(options.site)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    browser_loads.SITE[0] = options.site
    corpus = browser_replays.serve_corpus(options.site)
    started = time.time()
    try:
        for name in options.only or list(GROUPS):
            run_group(name, base, options.shots)
    except Failed:
        sys.exit(1)
    finally:
        server.shutdown()
        shutil.rmtree(corpus, ignore_errors=True)
    log(f"passed in {time.time() - started:.0f} s")


if __name__ == "__main__":
    main()
