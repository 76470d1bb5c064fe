# shellcheck shell=bash
# Sourced by the fault scripts beside it: starts the real local services and the real viewer in folders of their own,
# and reads what the viewer logs. Everything that a script starts is stopped by its own process id when it ends.
#
# Set before sourcing: nothing. Honoured from the environment:
#   MORVANE_BIN   the folder of morvane-viewer and morvane-local-services (build/release/bin)
#   DISPLAY       the X display to use; without one, a private Xvfb is started
#   FAULTS_KEEP   keep the work folder after the run, for a look at the logs
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bin=$(realpath -e "${MORVANE_BIN:-$root/build/release/bin}")
work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-faults.XXXXXX")
started=()

cleanup() {
    local pid
    for pid in "${started[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    # File systems that a script mounted in its own namespace, deepest first.
    awk -v work="$work" 'index($2, work) == 1 { print $2 }' /proc/self/mounts | sort -r | while read -r mount; do
        umount -l "$mount" 2>/dev/null || true
    done
    if [[ -n ${FAULTS_KEEP:-} ]]; then echo "The run's files are in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Removes a process from the list of those to stop at the end.
forget() {
    local pid=$1 kept=() p
    for p in "${started[@]}"; do [[ $p == "$pid" ]] || kept+=("$p"); done
    started=("${kept[@]}")
}

start_display() {
    [[ -n ${DISPLAY:-} ]] && return
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    started+=($!)
    local number
    read -r -t 20 number <&"$fd" || fail "Xvfb did not start"
    export DISPLAY=:$number
}

# start_services [options of morvane-local-services]: the sample buildings, every port a free one unless
# SERVICE_PORTS names them (project, sync, web, matchmaker, voice, then four game servers). Sets services_pid,
# session, services_log.
start_services() {
    session=$work/session
    services_log=$work/services.log
    mkdir -p "$work/samples" "$work/home/Quarn/Morvane"
    rm -f "$session/cloud-address"
    local ports
    read -ra ports <<<"${SERVICE_PORTS:-0 0 0 0 0 0 0 0 0}"
    "$bin/morvane-local-services" --samples "$work/samples" --project-port "${ports[0]}" --sync-port "${ports[1]}" \
        --web-port "${ports[2]}" --matchmaker-port "${ports[3]}" --voice-port "${ports[4]}" \
        --game-server-ports "${ports[@]:5:4}" --program-data "$work/home/Quarn/Morvane" \
        --session "$session" "$@" >>"$services_log" 2>&1 &
    services_pid=$!
    started+=("$services_pid")
    local waited=0
    until [[ -f $session/cloud-address ]]; do
        kill -0 "$services_pid" 2>/dev/null || { cat "$services_log" >&2; fail "the local services did not start"; }
        ((waited++ < 600)) || fail "the local services were not ready within 120 s"
        sleep 0.2
    done
}

# Sets SERVICE_PORTS to nine free ports, TCP for the first four and UDP for the rest, to keep through restarts.
pick_service_ports() {
    SERVICE_PORTS=$(python3 - <<'PY'
import socket
found = []
for kind in [socket.SOCK_STREAM] * 4 + [socket.SOCK_DGRAM] * 5:
    s = socket.socket(socket.AF_INET, kind)
    s.bind(("127.0.0.1", 0))
    found.append((s, s.getsockname()[1]))
print(" ".join(str(port) for _, port in found))
PY
)
    export SERVICE_PORTS
}

# wait_for_free_ports [server]: waits until the ports of SERVICE_PORTS, or those of one server, can be taken: one that
# a killed server held may stay taken for a moment.
wait_for_free_ports() {
    python3 - "${1:-all}" $SERVICE_PORTS <<'PY'
import socket, sys, time
chosen = {"all": range(9), "project": [0], "sync": [1], "web": [2], "matchmaker": [3], "voice": [4],
          "game": range(5, 9)}[sys.argv[1]]
for index, port in enumerate(map(int, sys.argv[2:])):
    if index not in chosen:
        continue
    for _ in range(100):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM if index < 4 else socket.SOCK_DGRAM)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            s.bind(("127.0.0.1", port))
            break
        except OSError:
            time.sleep(0.1)
        finally:
            s.close()
PY
}

# start_service <server>: a process of the local services that runs that one server (project, sync, web, matchmaker,
# game or voice) on its port of SERVICE_PORTS, and finds the others on theirs. All of them keep the logins in one
# state folder, so that a server started again accepts those handed out before. The project server's process writes
# the session and its log lists the projects. Sets service_pids[server].
declare -A service_pids=()
start_service() {
    local name=$1 log=$work/service-$1.log ports before waited=0
    session=$work/session
    [[ $name == project ]] && services_log=$log && rm -f "$session/cloud-address"
    mkdir -p "$work/samples" "$work/home/Quarn/Morvane"
    read -ra ports <<<"$SERVICE_PORTS"
    before=$(grep -c '^Serving ' "$log" 2>/dev/null || true)
    "$bin/morvane-local-services" --only "$name" --state "$work/state" --samples "$work/samples" \
        --project-port "${ports[0]}" --sync-port "${ports[1]}" --web-port "${ports[2]}" \
        --matchmaker-port "${ports[3]}" --voice-port "${ports[4]}" --game-server-ports "${ports[@]:5:4}" \
        --program-data "$work/home/Quarn/Morvane" --session "$session" >>"$log" 2>&1 &
    service_pids[$name]=$!
    started+=($!)
    until (($(grep -c '^Serving ' "$log" || true) > ${before:-0})); do
        kill -0 "${service_pids[$name]}" 2>/dev/null || { cat "$log" >&2; fail "the $name server did not start"; }
        ((waited++ < 600)) || fail "the $name server was not ready within 120 s"
        sleep 0.2
    done
}

# The link that opens a sample project, by its name as the services list it.
project_link() {
    sed -nE "s/^  $1  (morvane:[^ ]+)$/\1/p" "$services_log" | head -n1
}

# new_data_folder <name> [user]: a data folder signed in as the user (ada).
new_data_folder() {
    local folder=$work/$1
    mkdir -p "$folder"
    install -m 600 "$session/tokens/${2:-ada}" "$folder/jwttoken.data"
    echo "$folder"
}

# start_viewer <data folder> <log> [arguments]: sets viewer_pid.
start_viewer() {
    local data=$1 log=$2
    shift 2
    HOME=$work/home MORVANE_CLOUD=${VIEWER_CLOUD:-$(cat "$session/cloud-address")} \
        MORVANE_SETTINGS=$session/deployment.json SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
        MORVANE_DATA_DIR=$data "$bin/morvane-viewer" --verbose "$@" >"$log" 2>&1 &
    viewer_pid=$!
    started+=("$viewer_pid")
}

# wait_for_log <log> <extended regex> <seconds>: whether the line came while the viewer lived.
wait_for_log() {
    local log=$1 pattern=$2 deadline=$((SECONDS + $3))
    while ((SECONDS < deadline)); do
        grep -qE "$pattern" "$log" 2>/dev/null && return 0
        kill -0 "$viewer_pid" 2>/dev/null || { grep -qE "$pattern" "$log" 2>/dev/null; return; }
        sleep 0.1
    done
    return 1
}

# The number of objects of the model that the viewer opened last, once its streaming has ended.
opened_objects() {
    sed -nE 's/.*\[Spatial Filter\] depth: [0-9]+, # objects: ([0-9]+),.*/\1/p' "$1" | tail -n1
}

# stop_viewer [seconds]: asks the viewer to quit, as the desktop does at log-out; whether it was gone within the time
# (5 s). One that is not is killed.
stop_viewer() {
    local limit=${1:-5} pid=$viewer_pid
    local deadline=$(($(date +%s%N) + limit * 1000000000)) gone=0
    kill -TERM "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null && (($(date +%s%N) < deadline)); do sleep 0.05; done
    kill -0 "$pid" 2>/dev/null || gone=1
    kill_viewer
    ((gone))
}

# responds: whether the viewer still draws its frames and takes input: an orbit drag over the model (in a 1280x720
# window) changes the picture within 5 s.
responds() {
    local area=300,240,680,320 before now i deadline=$((SECONDS + 5)) d
    read -ra before < <("$bin/morvane-screen-probe" --grid 8 "$area" | tr '\n' ' ')
    xdotool mousemove 900 620 sleep 0.1 mousedown 1
    for i in {1..8}; do xdotool mousemove $((900 - 25 * i)) $((620 - 2 * i)) sleep 0.04; done
    xdotool mouseup 1
    while ((SECONDS < deadline)); do
        read -ra now < <("$bin/morvane-screen-probe" --grid 8 "$area" | tr '\n' ' ')
        for ((i = 0; i < ${#now[@]}; i += 3)); do
            d=$(((now[i] - before[i]) ** 2 + (now[i + 1] - before[i + 1]) ** 2 + (now[i + 2] - before[i + 2]) ** 2))
            ((d > 12)) && return 0
        done
        sleep 0.2
    done
    return 1
}

# shoot <name>: keeps a picture of the screen in the work folder.
shoot() { "$bin/morvane-screen-probe" --save "$work/$1.png" >/dev/null 2>&1 || true; }

kill_viewer() {
    kill -KILL "$viewer_pid" 2>/dev/null || true
    wait "$viewer_pid" 2>/dev/null || true
    forget "$viewer_pid"
}
