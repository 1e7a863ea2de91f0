#!/usr/bin/python3
"""Shows that each browser check can fail: web/break_test.py SITE [NAME ...]

For each fault below, a copy of the built site gets that one fault (a line of the page or of the game's
script changed), and the browser check that guards against it runs on the copy and must fail at the check
named. A fault whose text is no longer in the page is reported, so the list keeps up with the page. Not part
of CI (each copy takes a browser run); run it after changing the page or its checks.
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# name: (file, text in it, what it becomes, browser check group, the failed check's text or texts)
FAULTS = {
    "whole-folder saves": ("zapwell.js", "if(!was||was.node!==is.node||was.timestamp!==is.timestamp||was.size!==is.size)puts.push(path)",
                           "puts.push(path)", "saves", "the copy wrote the files that changed and not the progress"),
    "no retry": ("zapwell.js", 'trying once more");again=true', 'trying once more")', "saves", "a refused save is told on screen"),
    "refusal untold": ("zapwell.js", 'notice("storage",full?', 'void("storage",full?', "saves", "a refused save is told on screen"),
    "open throws through": ("zapwell.js", "catch(e){return done(null,e)}", "catch(e){throw e}", "saves",
                            "the page starts the game"),
    "every tab saves": ("zapwell.js", "if(!navigator.locks)return done(true);", "return done(true);", "tabs",
                        "a second tab says it will not save"),
    "no take-over": ("zapwell.js", 'navigator.locks.request(LOCK,function(){notice(', 'navigator.locks.request(LOCK,function(){void(',
                     "tabs", "the second tab hears that the first has closed"),
    "no download timeout": ("index.html", "timer = setTimeout(function () { stalled = true; controller.abort(); }, STALL_MS);",
                            "timer = 0;", "downloads", "a stall on zapwell.js names the file"),
    "404 taken as data": ("index.html", "if (!response.ok) return failed(", "if (false) return failed(", "downloads",
                          ("a 404 on zapwell.data", "the page stopped answering")),
    "no Retry": ("index.html", '"Retry", downloadAll', "null, downloadAll", "downloads", "offers Retry"),
    "level 0 passed on": ("index.html", "+value >= number[1] && ", "", "flags", "?level=0&levels=0&frames=0&dpr=1 is ignored"),
    "sandbox passed on": ("index.html", '"ad-test": "--ad-test-overlay",', '"ad-test": "--ad-test-overlay", sandbox: "--sandbox",',
                          "flags", ("?sandbox&gallery&ui-sample&frames=1&dpr=1 is ignored", "the page stopped answering")),
    "a GL query per frame": ("zapwell.js", "function _glUseProgram(program){", "function _glUseProgram(program){GLctx.getParameter(2930);",
                             "start", "no GL call waits on the GPU in a frame"),
    "context never restored": ("zapwell.js", ',32,"webglcontextrestored"', ',32,"webglcontextrestoredx"', "graphics",
                               "after the context is back the play screen is drawn"),
    "game runs while lost": ("zapwell.js", "function _emscripten_pause_main_loop(){", "function _emscripten_pause_main_loop(){return;",
                             "graphics", "the game stands still while it is lost"),
    "one pixel per CSS pixel": ("index.html", "window.devicePixelRatio = Math.min(deviceRatio, ratioCap);",
                                "window.devicePixelRatio = 1;", "start", "the canvas draws 2 device pixels"),
    "no touch sound unlock": ("zapwell.js", "document.addEventListener(type,resumeAudio,true)", "void 0", "start",
                              "sound runs after the first tap"),
    "a warning logged": ("zapwell.js", "Module.zapwellPersist=persist;", 'Module.zapwellPersist=persist;console.warn("Zapwell: a save went wrong");',
                         "start", "no warnings or errors in the console"),
    "new version never offered": ("index.html", 'if (worker.state === "installed" && navigator.serviceWorker.controller) offerNewVersion(worker);',
                                  "", "update", "a new version is offered"),
    "old version kept": ("sw.js", 'return /^zapwell-/.test(name) && name !== CACHE;', "return false;", "update",
                         "the new version's copy replaced the old one whole"),
    "nothing kept offline": ("sw.js", "if (!(name in FILES)) return;", "return;", "offline",
                             "with no network the kept page starts"),
}


def broken_copy(site, folder, name):
    path, old, new, _, _ = FAULTS[name]
    shutil.copytree(site, folder, dirs_exist_ok=True)
    with open(os.path.join(folder, path), encoding="utf-8") as f:
        text = f.read()
    if text.count(old) != 1:
        return False
    with open(os.path.join(folder, path), "w", encoding="utf-8") as f:
        f.write(text.replace(old, new))
    return True


def main():
    site = sys.argv[1]
    names = sys.argv[2:] or list(FAULTS)
    missed = []
    for name in names:
        _, _, _, group, expected = FAULTS[name]
        with tempfile.TemporaryDirectory() as folder:
            if not broken_copy(site, folder, name):
                print(f"break test: {name}: the text to break is not in the page once; update the list", flush=True)
                missed.append(name)
                continue
            run = subprocess.run([sys.executable, os.path.join(HERE, "browser_test.py"), folder,
                                  os.path.join(folder, "screens"), "--only", group],
                                 capture_output=True, text=True, timeout=600)
            failed = [line for line in run.stdout.splitlines() if "FAILED:" in line]
            expected = expected if isinstance(expected, tuple) else (expected,)
            caught = run.returncode != 0 and failed and any(e in failed[0] for e in expected)
            print(f"break test: {name}: {'caught' if caught else 'MISSED'} by '{group}'"
                  f" ({failed[0][len('web test: FAILED: '):][:150] if failed else 'passed'})", flush=True)
            if not caught:
                missed.append(name)
                for line in run.stdout.splitlines()[-8:] + run.stderr.splitlines()[-8:]:
                    print(f"break test:   {line[:200]}", flush=True)
    print(f"break test: {len(names) - len(missed)} of {len(names)} broken copies caught", flush=True)
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
