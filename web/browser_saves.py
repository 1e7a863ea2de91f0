"""The saved data in the browser: only changed files written, one tab owning the saves, a full disk, no storage."""
import json
import os
import time

from browser_tools import check, load, log, notice, screenshot, stored, stored_user, wait_for

# Warnings these checks cause on purpose.
EXPECTED_CONSOLE = ("Zapwell: saving was refused again", "Zapwell: no saved data")

WRITE_AND_SAVE = """
FS.writeFile(arguments[0], arguments[1]);
Module.zapwellPersist();
"""

PUT_RECORD = """
var path = arguments[0], text = arguments[1], done = arguments[arguments.length - 1];
var open = indexedDB.open('/data', 21);
open.onsuccess = function () {
  var tx = open.result.transaction(['FILE_DATA'], 'readwrite');
  tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode(text) }, path);
  tx.oncomplete = function () { open.result.close(); done(true); };
  tx.onabort = function () { done(false); };
};
"""


# Every write to IndexedDB refused with the error a full disk gives, while window.zapwellDiskFull is set.
FILL_THE_DISK = """
window.zapwellDiskFull = true;
window.zapwellRefused = 0;
if (!IDBObjectStore.prototype.realPut) {
  IDBObjectStore.prototype.realPut = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function () {
    if (window.zapwellDiskFull && ++window.zapwellRefused) throw new DOMException('The disk is full', 'QuotaExceededError');
    return this.realPut.apply(this, arguments);
  };
}
"""


def settle(driver):
    wait_for(driver, "return !Module.zapwellPersistPending()", 10, "the saves in flight reach IndexedDB")


def saves(driver):
    return driver.execute_script("return JSON.parse(JSON.stringify(Module.zapwellSaves))")


def save_file(driver, path, text):
    copies = saves(driver)["copies"]
    driver.execute_script(WRITE_AND_SAVE, path, text)
    return copies


def only_changed_files(driver, base):
    """A save writes the files that changed in this tab, never one it only loaded (another writer's may be newer)."""
    load(driver, base, settle=0.5)
    settle(driver)
    newer = {"currentLevel": 7, "currentSkin": 1, "currentSkillProcess": 1, "currentHighestScore": 0}
    check(driver.execute_async_script(PUT_RECORD, "/data/USER_DATA.json", json.dumps(newer)),
          "another writer's newer progress is in IndexedDB")
    copies = save_file(driver, "/data/chore.json", "{}")
    wait_for(driver, f"return Module.zapwellSaves.copies > {copies}", 10, "the save is copied")
    written = saves(driver)["written"]
    # The event logs may have grown meanwhile; the progress file was not touched here.
    check("/data/chore.json" in written and "/data/USER_DATA.json" not in written,
          f"the copy wrote the files that changed and not the progress ({written})")
    check(stored_user(driver) == newer, f"the newer progress stays as it was ({stored_user(driver)})")


def one_tab_owns_the_saves(driver, base, shots):
    load(driver, base, settle=0.5)
    first = driver.current_window_handle
    check(saves(driver)["owner"] and not notice(driver, "saves"), "the first tab owns the saves and says nothing")
    driver.switch_to.new_window("tab")
    load(driver, base, settle=0.5)
    second = driver.current_window_handle
    text = notice(driver, "saves")
    check(not saves(driver)["owner"] and "another tab" in text, f"a second tab says it will not save ({text})")
    screenshot(driver, os.path.join(shots, "two-tabs.png"))
    before = stored(driver)
    driver.execute_script(WRITE_AND_SAVE, "/data/USER_DATA.json", '{"currentLevel": 1}')
    time.sleep(1.0)
    check(stored(driver) == before, "the second tab's saves do not reach IndexedDB")
    driver.switch_to.window(first)
    driver.close()
    driver.switch_to.window(second)
    text = wait_for(driver, "var n = document.getElementById('notice-saves');"
                    "return n && /closed/.test(n.textContent) ? n.textContent : ''", 10,
                    "the second tab hears that the first has closed")
    check("reload" in text, f"the second tab offers a reload to save here ({text})")
    driver.find_element("css selector", "#notice-saves button").click()
    wait_for(driver, "return window.Module && Module.zapwellSaves && Module.zapwellSaves.owner", 30,
             "after the reload the second tab owns the saves")
    check(not notice(driver, "saves"), "and says nothing more about them")


def a_full_disk_is_told(driver, base, shots):
    load(driver, base, settle=0.5)
    settle(driver)
    kept = stored(driver)
    # Chromium's quota override does not reach IndexedDB here, so the store refuses as a full disk does.
    driver.execute_script(FILL_THE_DISK)
    save_file(driver, "/data/USER_DATA.json", '{"currentLevel": 9}')
    text = wait_for(driver, "var n = document.getElementById('notice-storage'); return n ? n.textContent : ''", 20,
                    "a refused save is told on screen", lambda: log(f"saves: {saves(driver)}"))
    check("storage" in text and "full" in text, f"the player is told the storage is full ({text})")
    refused = driver.execute_script("return window.zapwellRefused")
    check(refused == 2, f"the save was tried once more before the player was told ({refused} refusals)")
    screenshot(driver, os.path.join(shots, "storage-full.png"))
    check(stored(driver) == kept, "nothing saved before is lost")
    driver.execute_script("window.zapwellDiskFull = false;")
    copies = save_file(driver, "/data/USER_DATA.json", '{"currentLevel": 3}')
    wait_for(driver, f"return Module.zapwellSaves.copies > {copies}", 10, "with room again the next save lands")
    check(not notice(driver, "storage"), "and the notice goes away")
    check(stored_user(driver) == {"currentLevel": 3}, "the save holds the latest progress")


NO_STORAGE = {
    "no IndexedDB": "Object.defineProperty(window, 'indexedDB', { value: undefined });",
    "IndexedDB refusing to open": "IDBFactory.prototype.open = function () { throw new DOMException('denied', 'SecurityError'); };",
}


def no_storage_is_told(driver, base, shots):
    for case, script in NO_STORAGE.items():
        added = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})
        try:
            load(driver, base, settle=0.5)
            text = notice(driver, "saves")
            check(driver.execute_script("return document.body.dataset.state") == "running"
                  and "will not be kept" in text, f"with {case} the game starts and says progress is not kept")
            screenshot(driver, os.path.join(shots, f"no-storage-{case.split()[0]}.png"))
        finally:
            driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": added["identifier"]})


def run(driver, base, shots):
    only_changed_files(driver, base)
    a_full_disk_is_told(driver, base, shots)
    no_storage_is_told(driver, base, shots)
