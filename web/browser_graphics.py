"""A lost WebGL context (a phone switching apps) comes back, and play goes on where it stood."""
import os
import time

import player
from browser_tools import VIEWPORT, button_green, check, colours, load, log, remote_slate, screenshot, share, wait_for

EXPECTED_CONSOLE = ()

LOSE = "window.zapwellLoser = canvas.getContext('webgl2').getExtension('WEBGL_lose_context'); zapwellLoser.loseContext();"


def run(driver, base, shots):
    load(driver, base, "?dpr=1")
    check(player.Player(driver, VIEWPORT, log).press_play(), "PLAY starts a level")
    time.sleep(1.0)
    before = screenshot(driver, os.path.join(shots, "before-loss.png"))
    driver.execute_script(LOSE)
    wait_for(driver, "return document.body.dataset.graphics === 'lost'", 5, "the page hears the context is lost")
    frames = driver.execute_script("return window.zapwellGlSyncs.gameFrames")
    time.sleep(1.0)
    still = driver.execute_script("return window.zapwellGlSyncs.gameFrames") - frames
    check(still == 0, f"the game stands still while it is lost ({still} frames run)")
    driver.execute_script("zapwellLoser.restoreContext();")
    wait_for(driver, "return document.body.dataset.graphics === 'restored'", 5, "the context comes back")
    time.sleep(2.0)
    after = screenshot(driver, os.path.join(shots, "after-restore.png"))
    check(colours(after) > 500, f"after the context is back the play screen is drawn ({colours(after)} colours)")
    check(share(after, (0.5, 0.55, 1.0, 0.95), remote_slate) > 0.05, "the remote is drawn again")
    check(share(after, (0.5, 0.55, 1.0, 0.95), remote_slate) > 0.5 * share(before, (0.5, 0.55, 1.0, 0.95), remote_slate),
          "the remote looks as it did before the loss")
    check(share(after, player.PLAY_AREA, button_green) < 0.01, "play goes on: the level is still under way")
