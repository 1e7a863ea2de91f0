"""What every browser check uses: one headless Chromium as a phone, waits, checks, screenshots, touches."""
import io
import json
import os
import sys
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import player  # noqa: E402

VIEWPORT = {"width": 390, "height": 780, "pixelRatio": 2, "touch": True}

# Counts the WebGL calls that make the page wait for the GPU process (state queries, reads, fences waited
# on) and the frames drawn, so a check can ask how many such calls a frame makes.
COUNT_GL_SYNCS = """
(function () {
  var counts = window.zapwellGlSyncs = { calls: 0, frames: 0, draws: 0, names: {} };
  var proto = window.WebGL2RenderingContext && WebGL2RenderingContext.prototype;
  if (!proto) return;
  ["drawArrays", "drawElements", "drawElementsInstanced", "drawArraysInstanced"].forEach(function (name) {
    var real = proto[name];
    proto[name] = function () { counts.draws++; return real.apply(this, arguments); };
  });
  Object.getOwnPropertyNames(proto).forEach(function (name) {
    if (!/^(get|is(?!ContextLost)|readPixels$|finish$|clientWaitSync$|checkFramebufferStatus$)/.test(name)) return;
    var d = Object.getOwnPropertyDescriptor(proto, name);
    if (!d || typeof d.value !== "function") return;
    var real = d.value;
    proto[name] = function () {
      counts.calls++;
      counts.names[name] = (counts.names[name] || 0) + 1;
      return real.apply(this, arguments);
    };
  });
  // The game's own frames: every animation frame asked for by anyone but the counter below.
  var askFrame = window.requestAnimationFrame;
  counts.gameFrames = 0;
  window.requestAnimationFrame = function (callback) {
    if (callback !== frame) counts.gameFrames++;
    return askFrame.call(window, callback);
  };
  function frame() { counts.frames++; requestAnimationFrame(frame); }
  frame();
})();
"""


def log(text):
    print(f"web test: {text}", flush=True)


class Failed(Exception):
    pass


def fail(text):
    log("FAILED: " + text)
    raise Failed(text)


def check(condition, text):
    if not condition:
        fail(text)
    log("ok: " + text)


def open_browser(extra_args=(), viewport=VIEWPORT, scripts=()):
    """A fresh Chromium as a phone; scripts run in every page before the page's own."""
    options = webdriver.ChromeOptions()
    for arg in list(extra_args) + ["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                "--ignore-gpu-blocklist", "--autoplay-policy=user-gesture-required", "--mute-audio",
                "--disable-dev-shm-usage"]:
        options.add_argument(arg)
    # Chromium's sandbox cannot start as root (CI); any other user keeps it.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("mobileEmulation", {"deviceMetrics": viewport})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    # A hung page fails in a minute, not in WebDriver's five.
    driver.set_page_load_timeout(60)
    driver.set_script_timeout(60)
    driver.command_executor.set_timeout(60)
    for script in scripts:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})
    return driver


def wait_for(driver, script, seconds, what, explain=None):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.25)
    dump_console(driver)
    if explain:
        explain()
    fail(f"{what} (waited {seconds} s)")


def console(driver):
    """The console lines since the last call: (level, text)."""
    return [(e["level"], e["message"]) for e in driver.get_log("browser")]


def dump_console(driver):
    for level, text in console(driver)[-30:]:
        log(f"console {level}: {text[:240]}")


def check_console_clean(driver, expected=()):
    """Every warning or error in the console fails the run, unless it has one of the expected texts."""
    bad = [text for level, text in console(driver) if level in ("WARNING", "SEVERE")
           and "favicon" not in text and not any(e in text for e in expected)]
    check(not bad, f"no warnings or errors in the console ({bad[:3]})")


def state(driver):
    return driver.execute_script("return document.body.dataset.state || ''")


def load(driver, base, query="", settle=2.5):
    driver.get(base + query)
    wait_for(driver, "return document.body.dataset.state", 60, "the page starts the game")
    # A few frames for the first screen to settle.
    time.sleep(settle)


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


def tap_play(driver, shots, name):
    """Finds PLAY on the start screen and taps it; returns the screenshot of the start screen."""
    start = screenshot(driver, os.path.join(shots, name))
    play = centre(start, (0.1, 0.6, 0.9, 0.9), button_green)
    check(play is not None, "the PLAY button is on the start screen")
    scale = VIEWPORT["width"] / start.size[0]
    tap(driver, play[0] * scale, play[1] * scale)
    return start


def audio_state(driver):
    return driver.execute_script(
        "var s = window.Module && Module.SDL2; return s && s.audioContext ? s.audioContext.state : 'none'")


def saved_user(driver):
    text = driver.execute_script(
        "try { return FS.readFile('/data/USER_DATA.json', {encoding: 'utf8'}); } catch (e) { return ''; }")
    return json.loads(text) if text else None


def notice(driver, key):
    return driver.execute_script(f"var n = document.getElementById('notice-{key}'); return n ? n.textContent : ''")


# What IndexedDB holds, read straight from it: {path: text} for the saved files.
READ_STORE = """
var done = arguments[arguments.length - 1];
var open = indexedDB.open('/data', 21);
open.onsuccess = function () {
  var out = {};
  var tx = open.result.transaction(['FILE_DATA'], 'readonly');
  tx.objectStore('FILE_DATA').openCursor().onsuccess = function (e) {
    var c = e.target.result;
    if (!c) return;
    if (c.value.contents) out[c.key] = [new TextDecoder().decode(c.value.contents), c.value.timestamp.getTime()];
    c.continue();
  };
  tx.oncomplete = function () { open.result.close(); done(out); };
};
open.onerror = function () { done(null); };
"""


def stored(driver):
    return driver.execute_async_script(READ_STORE)


def stored_user(driver):
    record = (stored(driver) or {}).get("/data/USER_DATA.json")
    return json.loads(record[0]) if record else None


# Headless Chromium starts sound without a gesture whatever its autoplay policy says; this holds every audio
# context back until a real user activation (a touchend, a click) the way a phone does. A resume asked for
# without one waits for ever, as on a phone.
HOLD_SOUND_FOR_A_GESTURE = """
(function () {
  var Real = window.AudioContext;
  if (!Real) return;
  window.AudioContext = window.webkitAudioContext = function (options) {
    var context = new Real(options);
    context.suspend();
    var resume = context.resume.bind(context);
    context.resume = function () {
      if (navigator.userActivation && navigator.userActivation.isActive) return resume();
      return new Promise(function () {});
    };
    return context;
  };
})();
"""
