#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the window under Xvfb to a PNG for review: the real program on the xcb platform, its
# window captured as mapped (without a frame, as there is no window manager).
# Usage: scripts/screenshot.sh [--scale S] [--blocks] [--tape [--vernam]] [--practice EXERCISE]
#                              [--lorenz PAGE] [--receive] [--display N] [--program PATH] OUT.png
#   --scale S      device pixel ratio through QT_SCALE_FACTOR (default 1, the layout's 96 dpi)
#   --blocks       first draw 30000 random bits and show them in blocks of five
#   --tape         the tape window instead: a code typed into the output view, then "Lochstreifen"
#   --vernam       with --tape: "Vernam" switched on, the key typed as a key text
#   --practice E   the practice window instead, in the exercise lesen, stanzen, hoeren,
#                  woerter, woerter-stanzen or gruppen-hoeren (the last three with "alle
#                  Zeichen"), after a few answers, the last one wrong; the practice keeps its file
#                  in a data folder of the script's own
#   --lorenz P     the Lorenz window over the tape window, its key on the tape, on the page
#                  maschine (the wheels at column 5) or tiefe (a second message and a crib)
#   --receive      the receiving window instead, opened from the tape window, after a signal made
#                  by minimodem --tx was received from a file
#   --display N    the X display number for Xvfb (default: the first free one)
#   --program PATH the program to run (default: the default preset's build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
scale=1
tape=""
vernam=""
practice=""
lorenz=""
receive=""
display=""
blocks=""
program="$here/../build/default/window/telquinta"
out=""
while [ $# -gt 0 ]; do
    case "$1" in
        --scale) scale="$2"; shift 2 ;;
        --blocks) blocks=1; shift ;;
        --program) program="$2"; shift 2 ;;
        --tape) tape=1; shift ;;
        --vernam) tape=1; vernam=1; shift ;;
        --practice) practice="$2"; shift 2 ;;
        --lorenz) tape=1; lorenz="$2"; shift 2 ;;
        --receive) tape=1; receive=1; shift ;;
        --display) display="$2"; shift 2 ;;
        -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
        *) out="$1"; shift ;;
    esac
done
[ -n "$out" ] || { echo "usage: scripts/screenshot.sh [--scale S] [--blocks] [--tape [--vernam]] [--practice EXERCISE] [--receive] [--display N] [--program PATH] OUT.png" >&2; exit 2; }
case "$practice" in
    ""|lesen|stanzen|hoeren|woerter|woerter-stanzen|gruppen-hoeren) ;;
    *) echo "screenshot: --practice takes lesen, stanzen, hoeren, woerter, woerter-stanzen or gruppen-hoeren" >&2; exit 2 ;;
esac
case "$lorenz" in
    ""|maschine|tiefe) ;;
    *) echo "screenshot: --lorenz takes maschine or tiefe" >&2; exit 2 ;;
esac
[ -x "$program" ] || { echo "screenshot: no program at $program" >&2; exit 2; }

if [ -z "${TELQUINTA_SHOT_UNDER_XVFB:-}" ]; then
    source "$here/packages.sh"
    telquinta_install_packages check screenshot
    export TELQUINTA_SHOT_UNDER_XVFB=1
    # Room for the window at its place (225, 207) at the largest scale asked for.
    width=$(awk -v s="$scale" 'BEGIN { printf "%d", (225 + 1255) * s + 64 }')
    height=$(awk -v s="$scale" 'BEGIN { printf "%d", (207 + 854) * s + 64 }')
    # The tape window opens below the main window's top; with the Vernam strips it is taller.
    [ -z "$vernam$lorenz" ] || height=$(awk -v s="$scale" 'BEGIN { printf "%d", (207 + 96 + 1000) * s + 64 }')
    server=(-a)
    [ -z "$display" ] || server=(-n "$display")
    exec xvfb-run "${server[@]}" -s "-screen 0 ${width}x${height}x24" "$0" --scale "$scale" \
        ${blocks:+--blocks} ${tape:+--tape} ${vernam:+--vernam} ${receive:+--receive} \
        ${practice:+--practice "$practice"} ${lorenz:+--lorenz "$lorenz"} --program "$program" "$out"
fi

export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale"
# The practice starts afresh and leaves the user's own progress alone.
data="$(mktemp -d "${TMPDIR:-/tmp}/telquinta-shot.XXXXXX")"
# A home of its own, so that the window names the file as a user sees it ("~/.local/share/…").
export HOME="$data"
unset XDG_DATA_HOME
signal=""
if [ -n "$receive" ]; then
    # The program starts in the signal's folder, so that the file's name alone shows.
    signal="$data/signal"
    mkdir -p "$signal"
    echo "RYRY CQ DE TELQUINTA WETTER AM 17. MAERZ 12 GRAD WIND AUS WEST" |
        minimodem --tx -5 50 --stopbits 1.5 -M 1445 -S 1275 -f "$signal/empfang.wav"
    out="$(realpath -m "$out")"
    cd "$signal"
fi
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

window=""
for _ in $(seq 1 200); do
    window="$(xdotool search --onlyvisible --name '^Telquinta$' 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "screenshot: the window did not map" >&2; exit 1; }
sleep 1 # let it paint

# The id of the window titled so, once it has mapped; the program ends where it does not.
mapped() {
    local id=""
    for _ in $(seq 1 100); do
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { echo "screenshot: the $2 did not map" >&2; exit 1; }
    echo "$id"
}

# A point of the main window, given in the layout's pixels.
at() { awk -v s="$scale" -v x="$1" -v y="$2" 'BEGIN { printf "%d %d", x * s, y * s }'; }

if [ -n "$blocks" ]; then
    # Clicks at the controls' centres in the window, as laid out, scaled: the bit count's bar
    # (then End for 30000), the run button, the block toggle.
    xdotool mousemove --window "$window" $(at 216 240) click 1
    xdotool key --window "$window" End
    xdotool mousemove --window "$window" $(at 132 204) click 1
    sleep 2
    xdotool mousemove --window "$window" $(at 316 204) click 1
    sleep 2
    xdotool mousemove --window "$window" 0 0
fi

if [ -n "$tape" ]; then
    # "HALLO FERNSCHREIBER" in code groups, typed into the output view; the cursor then goes to
    # the start, so that the tape opens at its first column.
    xdotool mousemove --window "$window" $(at 880 330) click 1
    xdotool type --delay 2 "00101 11000 01001 01001 00011 00100 10110 10000 01010 00110 10100 \
01110 00101 01010 10000 01100 10011 10000 01010 1100"
    xdotool key ctrl+Home
    xdotool mousemove --window "$window" $(at 560 692) click 1 # the button "Lochstreifen"
    window="$(mapped '^Lochstreifen - Telquinta$' "tape window")"
    sleep 1
    if [ -n "$vernam" ]; then
        # "Vernam" by its key, the key text as its source, a key typed that is three letters
        # short of the message; then the focus back on the tape, at its start.
        xdotool key --window "$window" alt+v
        sleep 0.5
        xdotool key --window "$window" alt+t
        sleep 0.5
        xdotool type --window "$window" --delay 2 "GEHEIM SCHLUESSEL"
        xdotool key --window "$window" alt+l Home
        sleep 1
    fi
fi

if [ -n "$lorenz" ]; then
    # "Vernam" on, the Lorenz machine as its key (Alt+4), then "Lorenz …" beside it by Tab.
    xdotool key --window "$window" alt+v
    sleep 0.5
    xdotool key --window "$window" alt+4 Tab space
    window=""
    for _ in $(seq 1 100); do
        window="$(xdotool search --onlyvisible --name '^Lorenz - Telquinta$' 2>/dev/null |
            head -n 1 || true)"
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "screenshot: the Lorenz window did not map" >&2; exit 1; }
    sleep 0.5
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    case "$lorenz" in
        maschine)
            # The model SZ42a, the pattern ZMUG, χ1 at 7; the wheels at the tape's column 5.
            xdotool key --window "$window" alt+a alt+z alt+s ctrl+a
            xdotool type --window "$window" --delay 2 "7"
            ;;
        tiefe)
            xdotool key --window "$window" alt+t
            sleep 0.3
            xdotool key --window "$window" alt+g
            xdotool type --window "$window" --delay 2 "WETTER FUER HEUTE KLAR"
            xdotool key --window "$window" alt+w
            xdotool type --window "$window" --delay 2 "FERN"
            xdotool key --window "$window" alt+p ctrl+a
            xdotool type --window "$window" --delay 2 "7"
            ;;
    esac
fi

if [ -n "$receive" ]; then
    # A signal of German words made by minimodem, received from a file: the source by its Alt
    # key, the name typed, "Empfangen"; the window as the reception left it.
    xdotool key --window "$window" alt+p
    window="$(mapped '^Empfang - Telquinta$' "receiving window")"
    sleep 0.5
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --window "$window" alt+d Tab
    xdotool type --window "$window" --delay 2 "empfang.wav"
    xdotool key --window "$window" alt+e
    sleep 3
    xdotool mousemove --window "$window" 0 0
    sleep 0.5
fi

if [ -n "$practice" ]; then
    xdotool mousemove --window "$window" $(at 560 728) click 1 # the button "Übung"
    window="$(mapped '^Übung - Telquinta$' "practice window")"
    sleep 0.5
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    # Without a sound server "Hören" says so in an "Achtung" box; Return closes it.
    close_sound_box() {
        if xdotool search --onlyvisible --name '^Achtung$' >/dev/null 2>&1; then
            xdotool key Return # to the box, which has the focus
            sleep 0.3
            xdotool windowfocus --sync "$window" 2>/dev/null || true
        fi
    }
    # A few answers by keys, as a learner gives them: some right by chance, most wrong, so that
    # the figures and the confusions fill; the last answer's verdict stays on screen.
    case "$practice" in
        lesen)
            for key in e n e n e n e n n e n e; do
                xdotool key --window "$window" "$key" Return
            done
            xdotool key --window "$window" t
            ;;
        stanzen)
            xdotool key --window "$window" alt+s
            sleep 0.3
            for keys in "1 Return" "3 4 Return" "1 Return" "2 4 Return" "1 Return" "3 4 Return"; do
                # shellcheck disable=SC2086
                xdotool key --window "$window" $keys Return
            done
            xdotool key --window "$window" 1 2
            ;;
        hoeren)
            xdotool key --window "$window" alt+h
            sleep 1
            close_sound_box
            for key in n e n e e n; do
                xdotool key --window "$window" "$key" Return
            done
            xdotool key --window "$window" i
            ;;
        woerter)
            # "alle Zeichen" opens the words; two typed right, one wrong at its end.
            xdotool key --window "$window" alt+z
            sleep 0.3
            xdotool key --window "$window" alt+w
            sleep 0.3
            for _ in 1 2; do
                xdotool key --window "$window" ctrl+a
                xdotool type --window "$window" --delay 2 "xx"
                xdotool key --window "$window" Return Return
            done
            xdotool type --window "$window" --delay 2 "hau"
            xdotool key --window "$window" Return
            ;;
        woerter-stanzen)
            # A word punched column by column: the first four with holes, the rest left blank.
            xdotool key --window "$window" alt+z
            sleep 0.3
            xdotool key --window "$window" alt+w alt+s
            sleep 0.3
            for keys in "1 2" "3" "1 5" "2 4"; do
                # shellcheck disable=SC2086
                xdotool key --window "$window" $keys Right
            done
            # On to the last column, however long the word drawn, where Enter checks.
            # shellcheck disable=SC2046
            xdotool key --window "$window" $(printf 'Right %.0s' $(seq 1 20)) Return
            ;;
        gruppen-hoeren)
            # A group heard to its end and typed wrong.
            xdotool key --window "$window" alt+z
            sleep 0.3
            xdotool key --window "$window" alt+g alt+h
            sleep 1
            close_sound_box
            sleep 2
            xdotool type --window "$window" --delay 2 "enisr"
            xdotool key --window "$window" Return
            ;;
    esac
    xdotool mousemove --window "$window" 0 0
    sleep 0.5
fi

xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmtopng > "$out"
echo "screenshot: $out"
