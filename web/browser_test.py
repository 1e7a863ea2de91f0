#!/usr/bin/python3
"""Plays the built page in headless Chromium as a phone would: web/browser_test.py SITE_FOLDER SHOTS_FOLDER

A phone-sized touch viewport loads the page, a touch tap presses PLAY (and must start the sound), a player who
sees only the screen wins level 1 with drags and taps (web/player.py) and finds level 2 after a reload, the bot
plays levels 1 to 3 and its report is read from the page, a reload finds the progress kept in IndexedDB, and the
start and play screens are saved as screenshots and checked for content. Exits non-zero on the first failure.
"""
import io
import json
import os
import sys
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import player  # noqa: E402
import serve  # noqa: E402

VIEWPORT = {"width": 390, "height": 780, "pixelRatio": 2, "touch": True}


def log(text):
    print(f"web test: {text}", flush=True)


def fail(text):
    log("FAILED: " + text)
    sys.exit(1)


def check(condition, text):
    if not condition:
        fail(text)
    log("ok: " + text)


def open_browser(extra_args=()):
    options = webdriver.ChromeOptions()
    for arg in list(extra_args) + ["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                "--ignore-gpu-blocklist", "--autoplay-policy=user-gesture-required", "--mute-audio",
                "--disable-dev-shm-usage"]:
        options.add_argument(arg)
    # Chromium's sandbox cannot start as root (CI); any other user keeps it.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("mobileEmulation", {"deviceMetrics": VIEWPORT})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def wait_for(driver, script, seconds, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.25)
    dump_console(driver)
    fail(f"{what} (waited {seconds} s)")


def dump_console(driver):
    for entry in driver.get_log("browser")[-30:]:
        log("console: " + entry["message"][:240])


def state(driver):
    return driver.execute_script("return document.body.dataset.state || ''")


def load(driver, base, query=""):
    driver.get(base + query)
    wait_for(driver, "return document.body.dataset.state", 60, "the page starts the game")
    # A few frames for the first screen to settle.
    time.sleep(2.5)


def screenshot(driver, path):
    png = driver.get_screenshot_as_png()
    with open(path, "wb") as f:
        f.write(png)
    return Image.open(io.BytesIO(png)).convert("RGB")


def share(image, box, test):
    """The share of pixels in box (fractions of the image: left, top, right, bottom) that pass test."""
    return len(player.points(image, box, test)) / max(1, player.area_pixels(image, box))


def centre(image, box, test):
    return player.centre(player.points(image, box, test))


def title_orange(r, g, b):
    return r > 200 and 110 < g < 215 and b < 100


def remote_slate(r, g, b):
    return r < 110 and g < 120 and 70 < b < 170 and b > r + 15


def button_green(r, g, b):
    return g > 170 and r < 150 and b < 150 and g > r + 50


def colours(image):
    return len(set(image.resize((195, 390)).getdata()))


def tap(driver, x, y):
    """A finger's tap at CSS pixel (x, y): a real touchstart and touchend through the browser's input."""
    point = [{"x": x, "y": y, "id": 1}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
    time.sleep(0.1)
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def audio_state(driver):
    return driver.execute_script(
        "var s = Module.SDL2; return s && s.audioContext ? s.audioContext.state : 'none'")


def saved_user(driver):
    text = driver.execute_script(
        "try { return FS.readFile('/data/USER_DATA.json', {encoding: 'utf8'}); } catch (e) { return ''; }")
    return json.loads(text) if text else None


def main():
    site, shots = sys.argv[1], sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    os.environ["ZAPWELL_SERVE_QUIET"] = "1"
    server = serve.make_server(site)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    started = time.time()
    try:
        for attempt in (1, 2):
            driver = open_browser()
            try:
                run(driver, base, shots)
                break
            except WebDriverException as e:
                # The browser's own process dying (the machine ran out of memory, say) says nothing about the
                # game; one fresh browser gets a second go, and a second crash fails.
                if "crashed" not in str(e) or attempt == 2:
                    raise
                log(f"the browser tab crashed ({str(e).splitlines()[0]}); once more in a new browser")
            finally:
                try:
                    driver.quit()
                except WebDriverException:
                    pass
        without_webgl2(base)
    finally:
        server.shutdown()
    log(f"passed in {time.time() - started:.0f} s")


def run(driver, base, shots):
    # The start screen.
    load(driver, base)
    check(driver.execute_script("return !!document.createElement('canvas').getContext('webgl2')"),
          "the browser offers WebGL 2")
    size = driver.execute_script("return [canvas.clientWidth, canvas.clientHeight, canvas.width, canvas.height]")
    check(size[0] == VIEWPORT["width"] and size[1] == VIEWPORT["height"],
          f"the canvas fills the portrait viewport ({size[0]}x{size[1]} CSS pixels, {size[2]}x{size[3]} drawn)")
    start = screenshot(driver, os.path.join(shots, "start.png"))
    check(colours(start) > 500, f"the start screen is drawn ({colours(start)} colours)")
    check(share(start, (0.1, 0.05, 0.9, 0.3), title_orange) > 0.02, "the title is on the start screen")
    check(share(start, (0.5, 0.55, 1.0, 0.95), remote_slate) > 0.05, "the remote is on the start screen")
    play = centre(start, (0.1, 0.6, 0.9, 0.9), button_green)
    check(play is not None, "the PLAY button is on the start screen")
    # Headless Chromium does not hold sound back until a gesture the way a phone does; the context is put
    # to sleep here, so the tap must wake it as it does on a phone.
    driver.execute_script("Module.SDL2.audioContext.suspend()")
    wait_for(driver, "return Module.SDL2.audioContext.state === 'suspended'", 5, "the sound is held back")

    # A finger taps PLAY: the level starts and the sound with it.
    w, _ = start.size
    scale = VIEWPORT["width"] / w
    tap(driver, play[0] * scale, play[1] * scale)
    time.sleep(2.0)
    playing = screenshot(driver, os.path.join(shots, "play.png"))
    check(share(playing, (0.1, 0.6, 0.9, 0.9), button_green) < 0.01, "the tap on PLAY left the start screen")
    check(share(playing, (0.5, 0.55, 1.0, 0.95), remote_slate) > 0.05, "the remote is on the play screen")
    check(colours(playing) > 500, f"the play screen is drawn ({colours(playing)} colours)")
    check(audio_state(driver) == "running", "sound runs after the first tap")
    check(driver.execute_script("return window.scrollX === 0 && window.scrollY === 0"), "the page did not scroll")

    a_player_wins_level_one(driver, base, shots)

    # The bot plays levels 1 to 3 and its report comes back through the page.
    # At one device pixel per CSS pixel: software WebGL fills a phone's two-per-pixel canvas at a few frames a
    # second, which the bot survives but which makes the run slow.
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
    before = saved_user(driver)
    check(before is not None and before.get("currentLevel", 0) > 1, f"the progress is saved ({before})")
    wait_for(driver, "return !Module.zapwellPersistPending()", 10, "the saved data reaches IndexedDB")

    # A reload keeps it.
    load(driver, base)
    after = saved_user(driver)
    check(after == before, f"the progress survives a reload ({after})")
    screenshot(driver, os.path.join(shots, "after-reload.png"))
    errors = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE" and "favicon" not in e["message"]]
    check(not errors, f"no errors in the console ({errors[:3]})")


def a_player_wins_level_one(driver, base, shots):
    """A person's first session: PLAY, level 1 won by dragging and tapping, NEXT, a reload on level 2.

    The page draws one device pixel per CSS pixel here: software WebGL fills a phone's two-per-pixel canvas at a
    few frames a second, too slow for anyone's thumb (a phone's GPU has no such trouble).
    """
    load(driver, base, "?dpr=1")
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


def without_webgl2(base):
    """A browser without WebGL 2 gets a message, not a black page, and downloads nothing of the game."""
    driver = open_browser(["--disable-webgl2"])
    try:
        driver.get(base)
        text = wait_for(driver, "var m = document.getElementById('message');"
                        "return m.style.display === 'flex' ? m.textContent : ''", 10, "the no-WebGL 2 message shows")
        check("WebGL 2" in text, f"without WebGL 2 the page says so ({text[:60]}...)")
        loaded = driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
        check(not any(name.endswith((".js", ".wasm", ".data")) for name in loaded),
              "without WebGL 2 nothing of the game is downloaded")
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
