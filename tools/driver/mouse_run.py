#!/usr/bin/env python3
"""Plays the game in its window with only the mouse, as a person would: xdotool moves and clicks
on screen coordinates, gems read from screenshots by colour. Starts the game from a fresh profile
under Xvfb and keeps screenshots of every step in OUT.

Usage: mouse_run.py GAME_BINARY OUT_DIR [DISPLAY_NUMBER]
Steps it knows: "click X Y", "shot NAME", "play N [COLOUR [NAME]]" (N swaps found on the board, lines of COLOUR first, with screenshots NAME-* taken while the board settles), "wait S".
Without a step file it reads steps from stdin, one a line, so a person can steer a run live."""
import os
import subprocess
import sys
import time

W, H = 540, 960
# The 9x9 board of the first stages: cell centres in window pixels.
COLS = [40 + 57.5 * i for i in range(9)]
ROWS = [275 + 57.5 * j for j in range(9)]


def sh(env, *args):
    return subprocess.run(list(args), env=env, check=True, capture_output=True)


def grab(env):
    raw = sh(env, "import", "-window", "root", "-depth", "8", "rgb:-").stdout
    return raw


def pixel(raw, x, y):
    i = (int(y) * W + int(x)) * 3
    return raw[i], raw[i + 1], raw[i + 2]


def colour_at(raw, x, y):
    rs = gs = bs = 0
    n = 0
    for dx in (-6, 0, 6):
        for dy in (-2, 4, 10):
            r, g, b = pixel(raw, x + dx, y + dy)
            rs += r; gs += g; bs += b; n += 1
    r, g, b = rs / n, gs / n, bs / n
    if r > 150 and g > 130 and b < 90:
        return "yellow"
    if r > 140 and g < 90 and b < 90:
        return "red"
    if b > 140 and r > 100 and g < 100:
        return "purple"
    if b > 150 and r < 120:
        return "blue"
    if g > 110 and r < 110 and b < 110:
        return "green"
    return None


def read_board(raw):
    return {(i, j): colour_at(raw, COLS[i], ROWS[j]) for i in range(9) for j in range(9)}


def makes_line(g, x, y):
    c = g.get((x, y))
    if c is None:
        return False
    for dx, dy in ((1, 0), (0, 1)):
        n = 1
        for s in (1, -1):
            k = 1
            while g.get((x + s * dx * k, y + s * dy * k)) == c:
                n += 1; k += 1
        if n >= 3:
            return True
    return False


def find_swap(g, wanted=None):
    """The lowest swap that makes a line, one of the wanted colour first when there is one."""
    found = []
    for (x, y) in sorted(g, key=lambda p: (-p[1], p[0])):
        for dx, dy in ((1, 0), (0, 1)):
            a, b = (x, y), (x + dx, y + dy)
            if g.get(a) is None or g.get(b) is None:
                continue
            t = dict(g)
            t[a], t[b] = t[b], t[a]
            if makes_line(t, *a) or makes_line(t, *b):
                hit = (makes_line(t, *a) and t[a] == wanted) or (makes_line(t, *b) and t[b] == wanted)
                found.append((not hit, len(found), (a, b)))
    return min(found)[2] if found else None


def click(env, x, y):
    sh(env, "xdotool", "mousemove", str(x), str(y))
    time.sleep(0.1)
    sh(env, "xdotool", "mousedown", "1")
    time.sleep(0.1)
    sh(env, "xdotool", "mouseup", "1")


def drag(env, a, b):
    (x1, y1), (x2, y2) = a, b
    sh(env, "xdotool", "mousemove", str(int(x1)), str(int(y1)))
    time.sleep(0.1)
    sh(env, "xdotool", "mousedown", "1")
    for t in (0.33, 0.66, 1.0):
        time.sleep(0.05)
        sh(env, "xdotool", "mousemove", str(int(x1 + (x2 - x1) * t)), str(int(y1 + (y2 - y1) * t)))
    time.sleep(0.1)
    sh(env, "xdotool", "mouseup", "1")


def play(env, swaps, wanted=None, shots=None):
    made = 0
    for _ in range(swaps):
        mv = find_swap(read_board(grab(env)), wanted)
        if not mv:
            print("no swap seen on the board", flush=True)
            break
        (ax, ay), (bx, by) = mv
        drag(env, (COLS[ax], ROWS[ay]), (COLS[bx], ROWS[by]))
        made += 1
        if shots:
            # Notices come and go while the board settles: keep what the player saw on the way.
            for k in range(6):
                time.sleep(0.3)
                sh(env, "import", "-window", "root", f"{shots}-{made:02d}-{k}.png")
            time.sleep(0.7)
        else:
            time.sleep(2.5)
    print("swaps made", made, flush=True)


def run_step(env, out, line):
    parts = line.split()
    if not parts or parts[0].startswith("#"):
        return
    if parts[0] == "click":
        click(env, int(parts[1]), int(parts[2]))
    elif parts[0] == "shot":
        sh(env, "import", "-window", "root", os.path.join(out, parts[1] + ".png"))
    elif parts[0] == "play":
        shots = os.path.join(out, parts[3]) if len(parts) > 3 else None
        play(env, int(parts[1]), parts[2] if len(parts) > 2 else None, shots)
    elif parts[0] == "wait":
        time.sleep(float(parts[1]))
    else:
        print("unknown step:", line, flush=True)
        return
    print("done:", line, flush=True)


def main():
    binary, out = sys.argv[1], sys.argv[2]
    display = ":" + (sys.argv[3] if len(sys.argv) > 3 else "173")
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ, DISPLAY=display)
    profile = os.path.join(out, "profile")
    subprocess.run(["rm", "-rf", profile], check=True)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{W}x{H}x24"])
    time.sleep(1)
    game = subprocess.Popen([binary, "--data-dir", profile], env=env,
                            stdout=open(os.path.join(out, "game.log"), "w"), stderr=subprocess.STDOUT)
    time.sleep(6)
    try:
        for line in sys.stdin:
            run_step(env, out, line.strip())
    finally:
        game.terminate(); game.wait()
        xvfb.terminate(); xvfb.wait()


if __name__ == "__main__":
    main()
