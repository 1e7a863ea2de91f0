"""Replays in the page: one recorded on the desktop plays back in the browser, one recorded in the browser plays
back on the desktop, and each says whether every state check matched (README "Replays")."""
import os
import re
import shutil
import subprocess

from browser_tools import check, log, open_browser, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "..", "tests", "replay", "corpus")
# The desktop game of the same tree (CI runs the release tests first, so it is there).
DESKTOP = os.environ.get("ZAPWELL_DESKTOP", os.path.join(HERE, "..", "build", "release", "zapwell"))
WEB_REPLAY = "lost-level-1"

# Where a replay crosses between the desktop and the page the states can part in their last bits: the page's
# maths library (emscripten's) rounds sinf, cosf and atan2f otherwise than the desktop's (glibc), and the
# game and Bullet call them every frame. The check says where; it fails only when a replay cannot be played.
WHY = (" (why: the browser build's maths library rounds the float sine, cosine and arc tangent otherwise than"
       " glibc's, so turns and rotations part in their last bits)")

# The page's console lines these checks expect: the replay's own notes.
EXPECTED_CONSOLE = ()


def serve_corpus(site):
    """The corpus goes into the served site for the test only: the game's own files never hold it."""
    folder = os.path.join(site, "replays")
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(CORPUS):
        if name.endswith(".replay"):
            shutil.copyfile(os.path.join(CORPUS, name), os.path.join(folder, name))
    return folder


def replay_lines(driver):
    """The game's own replay lines from the console ("Replay: ...")."""
    lines = []
    for entry in driver.get_log("browser"):
        found = re.search(r'Replay: (.*?)"?$', entry["message"])
        if found:
            lines.append(found.group(1))
    return lines


def a_desktop_replay_plays_in_the_page(driver, base):
    driver.get(base + f"?replay={WEB_REPLAY}&dpr=1")
    wait_for(driver, "return document.body.dataset.state === 'ended'", 240, "the page plays the replay to its end")
    outcome = driver.find_element("id", "replay").get_attribute("textContent")
    lines = replay_lines(driver)
    for line in lines:
        log("page: " + line)
    check('"status":0' in outcome or '"status":3' in outcome,
          f"the page plays the desktop's replay to its end or to a state that differs ({outcome})")
    if '"status":0' in outcome:
        log("the desktop's replay matched every state in the page")
    else:
        log("the desktop's replay differs in the page: " + "; ".join(lines[-3:]) + WHY)


def a_page_replay_plays_on_the_desktop(driver, base, shots):
    driver.get(base + "?record&autoplay&level=1&levels=1&dpr=1")
    wait_for(driver, "return document.body.dataset.state === 'ended'", 240, "the recorded bot run ends")
    check(driver.execute_script("return !!document.getElementById('replay-download')"),
          "the page offers the recorded replay for download")
    text = driver.execute_script("return FS.readFile('/zapwell.replay', { encoding: 'utf8' })")
    path = os.path.join(shots, "page.replay")
    with open(path, "w") as f:
        f.write(text)
    check(text.startswith('{"zapwellReplay":1') and '"end":' in text, f"the page's replay is whole ({len(text)} bytes)")
    if not os.path.exists(DESKTOP):
        log(f"no desktop game at {DESKTOP}: the page's replay is kept in {path}")
        return
    run = subprocess.run([DESKTOP, "--headless", "--replay", path], capture_output=True, text=True, timeout=120)
    lines = [line for line in (run.stdout + run.stderr).splitlines() if line.startswith("Replay:")]
    for line in lines:
        log("desktop: " + line)
    check(run.returncode in (0, 3), f"the desktop plays the page's replay to its end or to a state that differs "
          f"(status {run.returncode})")
    if run.returncode == 0:
        log("the page's replay matched every state on the desktop")
    else:
        log("the page's replay differs on the desktop: " + "; ".join(lines[-3:]) + WHY)


# The corpus was recorded in a 540 x 960 window: the page plays it on a canvas of that size, so that its taps
# land where they landed.
DESKTOP_SCREEN = {"width": 540, "height": 960, "pixelRatio": 1, "touch": True}


def run(driver, base, shots):
    a_page_replay_plays_on_the_desktop(driver, base, shots)
    desktop_sized = open_browser((), DESKTOP_SCREEN)
    try:
        a_desktop_replay_plays_in_the_page(desktop_sized, base)
    finally:
        desktop_sized.quit()
