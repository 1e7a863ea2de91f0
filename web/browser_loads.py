"""Downloads that fail and recover, and the address flags a page takes."""
import io
import os
import threading
import time

import serve
from selenium.common.exceptions import WebDriverException

from browser_tools import check, colours, console, fail, load, screenshot, wait_for

EXPECTED_CONSOLE = ("Zapwell: address flags ignored", "Failed to load resource", "net::ERR_")

# What the fault server does to one file: answer 404, drop the connection, or send a little and then stall.
FAULTS = [
    ("zapwell.data", "404", "the server answered 404"),
    ("zapwell.wasm", "drop", "the connection failed"),
    ("zapwell.js", "stall", "nothing arrived for"),
]
STALL_SECONDS = 2


class FaultyHandler(serve.PageHandler):
    faults = {}

    def send_head(self):
        name = self.path.lstrip("/").split("?")[0]
        fault = self.faults.get(name)
        if fault == "404":
            self.send_error(404)
            return None
        if fault == "drop":
            self.close_connection = True
            return None
        if fault == "stall":
            self.send_response(200)
            self.send_header("Content-Length", "100000")
            self.end_headers()
            self.wfile.write(b"/*" + b" " * 1000)
            self.wfile.flush()
            time.sleep(STALL_SECONDS + 3)
            self.close_connection = True
            return None
        return super().send_head()


def fault_server(site):
    import functools
    import http.server
    handler = functools.partial(FaultyHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


SITE = [""]  # the site folder, set by browser_test.py


def failed_downloads_recover(driver, _base, shots):
    server = fault_server(SITE[0])
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    added = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": f"window.zapwellStallSeconds = {STALL_SECONDS};"})
    # Every load here comes from the server, never from the copy kept for offline play.
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
    try:
        for name, fault, said in FAULTS:
            FaultyHandler.faults = {name: fault}
            driver.get(base)
            text = wait_for(driver, "var m = document.getElementById('message');"
                            "return m.style.display === 'flex' ? m.textContent : ''", 30, f"a {fault} on {name} is told")
            check(name in text and said in text and "Retry" in text,
                  f"a {fault} on {name} names the file and offers Retry ({text})")
            screenshot(driver, os.path.join(shots, f"retry-{fault}.png"))
            FaultyHandler.faults = {}
            driver.find_element("id", "message-button").click()
            wait_for(driver, "return document.body.dataset.state === 'running'", 30, f"Retry after a {fault} starts the game")
            check(True, f"Retry after a {fault} on {name} starts the game")
    finally:
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": added["identifier"]})
        server.shutdown()


# Flags a page has no use for (tools that never end, a frame budget that stops the game) and values out of
# range, a few to a load: each load starts the game as usual and names every flag it ignored in one line.
BAD_FLAGS = [["sandbox", "gallery", "ui-sample", "frames=1"], ["level=0", "levels=0", "frames=0"],
             ["level=1000", "level=1e3", "autoplay=yes", "nonsense=1"], ["dpr=0"], ["dpr=9"]]


def ignored_as(flag):
    """How the console line names an ignored flag: a flag the page knows with its value, others by name."""
    name = flag.split("=")[0]
    return flag if name in ("level", "levels", "dpr", "autoplay") else name


def flags_are_checked(driver, base, shots):
    for flags in BAD_FLAGS:
        query = "?" + "&".join(flags + ([] if flags[0].startswith("dpr") else ["dpr=1"]))
        load(driver, base, query, settle=1.5)
        image = screenshot(driver, os.path.join(shots, "flag.png"))
        # What the line names, without the address the console puts before it.
        lines = [text.split("address flags ignored:")[1] for _, text in console(driver) if "address flags ignored:" in text]
        named = len(lines) == 1 and all(ignored_as(flag) in lines[0] for flag in flags)
        check(colours(image) > 500 and named,
              f"{query} is ignored with one console line and the game draws ({colours(image)} colours, {lines[:1]})")
    load(driver, base, "?level=2&fps&dpr=1", settle=1.5)
    lines = [text for _, text in console(driver) if "address flags ignored" in text]
    check(not lines, "good flags are taken without a word")


def plays_offline(driver, base, shots):
    """Once the page has run, its files are kept: with the network gone it starts all the same."""
    load(driver, base, "?dpr=1", settle=0.5)
    wait_for(driver, "return navigator.serviceWorker.controller || (navigator.serviceWorker.ready.then(function () {"
             " window.zapwellKept = true; }), window.zapwellKept)", 30, "the offline copy is made")
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {"offline": True, "latency": 0,
                           "downloadThroughput": -1, "uploadThroughput": -1})
    try:
        try:
            load(driver, base, "?dpr=1", settle=1.5)
        except WebDriverException as e:
            fail(f"with no network the kept page starts ({str(e).splitlines()[0][:120]})")
        image = screenshot(driver, os.path.join(shots, "offline.png"))
        check(colours(image) > 500, f"with no network the kept page starts and draws ({colours(image)} colours)")
    finally:
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {"offline": False, "latency": 0,
                               "downloadThroughput": -1, "uploadThroughput": -1})


class NextVersionHandler(serve.PageHandler):
    """Serves the site, and once `next` is set, a worker of another version (as a new build would)."""
    next = False

    def send_head(self):
        if not (self.next and self.path.lstrip("/").startswith("sw.js")):
            return super().send_head()
        with open(os.path.join(SITE[0], "sw.js"), encoding="utf-8") as f:
            body = f.read().replace('var VERSION = "', 'var VERSION = "next-').encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/javascript")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)


CACHES = "var done = arguments[0]; caches.keys().then(done);"


def a_new_version_replaces_the_old(driver, _base, shots):
    import functools
    import http.server
    NextVersionHandler.next = False
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(NextVersionHandler, directory=SITE[0]))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    try:
        load(driver, base, "?dpr=1", settle=0.5)
        wait_for(driver, "return navigator.serviceWorker.controller || (navigator.serviceWorker.ready.then(function () {"
                 " window.zapwellKept = true; }), window.zapwellKept)", 30, "the offline copy is made")
        old = driver.execute_async_script(CACHES)
        NextVersionHandler.next = True
        load(driver, base, "?dpr=1", settle=0.5)
        text = wait_for(driver, "var n = document.getElementById('notice-version'); return n ? n.textContent : ''", 30,
                        "a new version is offered")
        check("new version" in text, f"the page offers the new version once it is kept whole ({text})")
        driver.find_element("css selector", "#notice-version button").click()
        wait_for(driver, "return !document.getElementById('notice-version') && document.body.dataset.state === 'running'",
                 30, "the page reloads into the new version")
        new = driver.execute_async_script(CACHES)
        check(len(old) == 1 and len(new) == 1 and new[0] == old[0].replace("zapwell-", "zapwell-next-"),
              f"the new version's copy replaced the old one whole ({old} -> {new})")
    finally:
        server.shutdown()
