# Sourced by the scripts that sync a watch with a phone (demo.sh, golden.sh, bench/watch-screens.sh).
#
# serve_phone PHONE_PROGRAM SOCKET LOG [SERVE OPTION...]: starts the phone serving on the socket in the background,
# what it prints going into LOG, sets phone_pid, and returns once the phone says it listens: a watch started before
# that finds no phone there. Exits 1 when the phone ends or stays silent for ten seconds.
serve_phone() {
    local program=$1 socket=$2 log=$3
    shift 3
    "$program" serve --socket "$socket" "$@" >"$log" &
    phone_pid=$!
    for _ in $(seq 400); do
        grep -q '"event":"listening"' "$log" && return 0
        kill -0 "$phone_pid" 2>/dev/null || break
        sleep 0.025
    done
    echo "$(basename "$0"): the phone did not start listening on $socket" >&2
    exit 1
}
