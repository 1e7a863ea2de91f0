"""A player's eyes and one finger for the browser test: plays level 1 the way a person does.

The player knows only what the screen shows (screenshots of the page) and acts only through touch events sent
through Chromium's own input (CDP): a drag on the open view turns it until the remote's beam turns green on an
awake (purple) monster, then a tap on POWER puts it to sleep; asleep, a monster turns pale. Nothing is read
from the game's memory. Coordinates are CSS pixels of the phone-sized viewport.
"""
import base64
import io
import math
import time

from PIL import Image

# One pixel of drag turns the view 80 x (1/60) x 0.1 degrees; the page draws one device pixel per CSS pixel
# (?dpr=1), so one CSS pixel of finger movement is one pixel of drag.
DEGREES_PER_DRAG_PIXEL = 80.0 / 60.0 * 0.1
VERTICAL_FIELD_OF_VIEW = 60.0
# Where the thumb goes down to turn the view, and where it may go: open sky between the top bar and the hints.
DRAG_FROM = (0.5, 0.3)
DRAG_AREA = (0.08, 0.18, 0.92, 0.42)


def awake_monster(r, g, b):
    return b > 190 and 100 < r < 190 and g < 140 and b > r + 50


def beam_red(r, g, b):
    return r > 200 and g < 70 and b < 70


def beam_green(r, g, b):
    return g > 200 and r < 90 and b < 90


def power_ring(r, g, b):
    return r > 200 and 60 < g < 125 and 85 < b < 145


def panel_button_green(r, g, b):
    return g > 170 and r < 150 and b < 150 and g > r + 50


# Parts of the screen, as fractions (left, top, right, bottom).
BEAM_AREA = (0.4, 0.42, 0.75, 0.62)
VIEW_AREA = (0.0, 0.15, 1.0, 0.8)
POWER_AREA = (0.5, 0.6, 1.0, 0.8)
PLAY_AREA = (0.1, 0.6, 0.9, 0.9)  # the start screen's PLAY
NEXT_AREA = (0.1, 0.7, 0.9, 0.92)  # the win panel's NEXT
WIN_CARD_AREA = (0.25, 0.36, 0.75, 0.5)  # the win panel's skill card, about the icon
RETRY_AREA = (0.1, 0.45, 0.9, 0.65)  # the lose panel's RETRY


def area_pixels(image, box):
    w, h = image.size
    return (box[2] - box[0]) * w * (box[3] - box[1]) * h


def points(image, box, test):
    w, h = image.size
    x0, y0, x1, y1 = int(box[0] * w), int(box[1] * h), int(box[2] * w), int(box[3] * h)
    width = x1 - x0
    return [(x0 + i % width, y0 + i // width) for i, p in enumerate(image.crop((x0, y0, x1, y1)).getdata())
            if test(*p)]


def centre(found):
    if not found:
        return None
    return (sum(x for x, _ in found) / len(found), sum(y for _, y in found) / len(found))


class Blob:
    """The pixels of one monster: a run of touching columns."""

    def __init__(self, found):
        xs = [x for x, _ in found]
        ys = [y for _, y in found]
        self.size = len(found)
        self.x, self.y = sum(xs) / len(xs), sum(ys) / len(ys)
        self.left, self.right, self.top, self.bottom = min(xs), max(xs), min(ys), max(ys)

    def holds(self, point):
        """The point lies on this monster, not on its very edge (a unit walking on would leave the beam)."""
        w, h = self.right - self.left, self.bottom - self.top
        return (self.left + 0.03 * w <= point[0] <= self.right - 0.03 * w and
                self.top + 0.2 * h <= point[1] <= self.bottom)

    def __repr__(self):
        return f"monster at ({self.x:.0f}, {self.y:.0f}), {self.size} px"


def blobs(found, gap):
    columns = {}
    for x, y in found:
        columns.setdefault(x, []).append((x, y))
    groups, run, last = [], [], None
    for x in sorted(columns):
        if run and x - last > gap:
            groups.append(run)
            run = []
        run.extend(columns[x])
        last = x
    if run:
        groups.append(run)
    return sorted((Blob(g) for g in groups), key=lambda b: -b.size)


class Player:
    def __init__(self, driver, viewport, log):
        self.driver = driver
        self.width, self.height = viewport["width"], viewport["height"]
        self.ratio = viewport["pixelRatio"]
        self.log = log
        self.beam = None  # (far end, tip) of the beam on the screen, once seen
        self.trace = []  # what the player saw and did, look by look, for a failure's report
        self.finger = None  # where the thumb is while it is down on the view
        self.focal = (self.height / 2) / math.tan(math.radians(VERTICAL_FIELD_OF_VIEW / 2))

    # Eyes.
    def look(self):
        # At one pixel per CSS pixel, whatever the device's ratio: the player thinks in CSS pixels.
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "clip": {
            "x": 0, "y": 0, "width": self.width, "height": self.height, "scale": 1 / self.ratio}})
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")

    def monsters(self, image):
        # Half the resolution is plenty to find a monster, and four times quicker.
        half = image.resize((self.width // 2, self.height // 2), Image.NEAREST)
        found = [(2 * x, 2 * y) for x, y in points(half, VIEW_AREA, awake_monster)]
        return [b for b in blobs(found, gap=4) if b.size > 40]

    def see_beam(self, image):
        """The beam's far end and its tip, from its red or green pixels."""
        found = points(image, BEAM_AREA, lambda r, g, b: beam_red(r, g, b) or beam_green(r, g, b))
        if len(found) > 100:
            self.beam = (min(found, key=lambda p: p[1]), max(found, key=lambda p: p[1]))

    def button(self, image, area, test, share):
        found = points(image, area, test)
        return centre(found) if len(found) > share * area_pixels(image, area) else None

    # The finger.
    def touch(self, kind, x=0.0, y=0.0):
        touch_points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 7}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": touch_points})

    def tap(self, point):
        self.lift()
        self.touch("touchStart", *point)
        time.sleep(0.05)
        self.touch("touchEnd")

    def lift(self):
        if self.finger:
            self.touch("touchEnd")
            self.finger = None

    def drag(self, dx, dy):
        """Moves the thumb on the open view by (dx, dy). Like a person aiming, the thumb stays down between
        looks; it is put down afresh where the move would leave the open sky."""
        left, top, right, bottom = DRAG_AREA
        if self.finger:
            x, y = self.finger[0] + dx, self.finger[1] + dy
            if not (left * self.width <= x <= right * self.width and top * self.height <= y <= bottom * self.height):
                self.lift()
        if not self.finger:
            self.finger = (DRAG_FROM[0] * self.width, DRAG_FROM[1] * self.height)
            self.touch("touchStart", *self.finger)
        self.finger = (self.finger[0] + dx, self.finger[1] + dy)
        self.touch("touchMove", *self.finger)

    def aim_at(self, monster):
        """Turns the view so the beam meets the monster: a unit at distance D meets the beam about 0.5 m / D of
        the way from the far end towards the tip, on screen about 7 % of the unit's height."""
        far, tip = self.beam
        vx, vy = tip[0] - far[0], tip[1] - far[1]
        height = monster.bottom - monster.top
        k = 0.074 * height / math.hypot(vx, vy)
        # Walking closer, a monster sinks on the screen while the thumb moves: aim a little low on it, so the
        # beam still meets its middle when the tap lands.
        target = (far[0] + k * vx, far[1] + k * vy - 0.15 * height)

        def degrees(a, middle):
            return math.degrees(math.atan((a - middle) / self.focal))

        # The view turns with the finger, so the picture moves against it; 0.9 of the way, then look again.
        dx = (degrees(monster.x, self.width / 2) - degrees(target[0], self.width / 2)) / DEGREES_PER_DRAG_PIXEL
        dy = (degrees(monster.y, self.height / 2) - degrees(target[1], self.height / 2)) / DEGREES_PER_DRAG_PIXEL
        self.drag(0.9 * dx, 0.9 * dy)

    def play_level(self, seconds):
        """Plays until the win panel shows ('won'), the lose panel shows ('lost') or time runs out (None)."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            image = self.look()
            if self.on_win_screen(image):
                self.lift()
                return "won"
            if self.button(image, RETRY_AREA, panel_button_green, 0.05):
                self.lift()
                return "lost"
            self.see_beam(image)
            monsters = self.monsters(image)
            power = self.button(image, POWER_AREA, power_ring, 0.005)
            if not monsters or not self.beam or not power:
                time.sleep(0.2)
                continue
            green = points(image, BEAM_AREA, beam_green)
            hit = min(green, key=lambda p: p[1]) if len(green) > 3 else None
            target = next((m for m in monsters if hit and m.holds(hit)), None)
            self.trace.append(f"{time.time() - deadline + seconds:5.1f} s: {monsters[:2]}, beam hits {hit}, "
                              + ("taps POWER" if target else "turns"))
            if target:
                self.tap(power)
                # The other monsters were seen in the same look: turn to the next one straight away.
                others = [m for m in monsters if m is not target]
                if others:
                    self.aim_at(others[0])
            else:
                self.aim_at(monsters[0])
        self.lift()
        return None

    def play_until_won(self, attempts, seconds):
        for attempt in range(1, attempts + 1):
            result = self.play_level(seconds)
            self.log(f"the player's attempt {attempt}: {result or 'no end'}")
            if result == "won":
                return True
            if result == "lost":
                # RETRY leads back to the start screen, whose PLAY starts the level again.
                self.tap(self.button(self.look(), RETRY_AREA, panel_button_green, 0.05))
                time.sleep(1.5)
                if not self.press_play():
                    return False
        return False

    def on_win_screen(self, image):
        # NEXT sits about where the start screen's PLAY does; the win screen's white skill card tells them apart.
        card = points(image, WIN_CARD_AREA, lambda r, g, b: min(r, g, b) > 235)
        return (self.button(image, NEXT_AREA, panel_button_green, 0.05) is not None and
                len(card) > 0.4 * area_pixels(image, WIN_CARD_AREA))

    def press_play(self, seconds=20):
        """Taps the start screen's PLAY until the start screen goes, as a person taps again when nothing
        happens: the loading screen covers PLAY at first, and a button still sliding in takes no tap."""
        deadline = time.time() + seconds
        tapped = None
        while time.time() < deadline:
            button = self.button(self.look(), PLAY_AREA, panel_button_green, 0.02)
            if not button:
                if tapped:
                    return True
                continue
            if not tapped or time.time() - tapped > 2.0:
                self.tap(button)
                tapped = time.time()
        return False

    def press_next(self):
        button = self.button(self.look(), NEXT_AREA, panel_button_green, 0.05)
        if button:
            self.tap(button)
        return button is not None
