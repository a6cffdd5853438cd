#!/usr/bin/env bash
# Starts or stops a Firebird 3 server on 127.0.0.1:3050 for the tests, without
# systemd. "env" prints the variables the tests read to find it. "stop" ends
# only the server this script started, by the process id its guard wrote;
# another Firebird server on the machine is never touched.
set -uo pipefail
marker=/tmp/tarnwell-fbserver.started
pid_dir=/run/firebird3.0
pid_file=$pid_dir/tarnwell-fbguard.pid
server_dir=/tmp/tarnwell-server-dbs

listening() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }

password() {
    sed -n 's/^ISC_PASSWORD="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' /etc/firebird/3.0/SYSDBA.password 2>/dev/null
}

case "${1:-}" in
start)
    mkdir -p "$server_dir" && chmod 1777 "$server_dir"
    if listening; then exit 0; fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "fbserver.sh: starting the server needs root" >&2
        exit 1
    fi
    mkdir -p "$pid_dir" /tmp/firebird
    chown firebird:firebird "$pid_dir" /tmp/firebird
    rm -f "$pid_file"
    su -s /bin/sh firebird -c "/usr/sbin/fbguard -daemon -forever -pidfile $pid_file" || exit 1
    for _ in $(seq 1 100); do
        if listening; then touch "$marker"; exit 0; fi
        sleep 0.1
    done
    echo "fbserver.sh: the server did not start listening on 127.0.0.1:3050" >&2
    exit 1
    ;;
stop|stop-if-started)
    if [ "$1" = stop-if-started ] && [ ! -f "$marker" ]; then exit 0; fi
    guard="$(cat "$pid_file" 2>/dev/null)"
    # The id must still be that guard: after a reboot it may name anything.
    if ! [[ "$guard" =~ ^[0-9]+$ ]] || [ "$(cat "/proc/$guard/comm" 2>/dev/null)" != fbguard ]; then
        rm -f "$marker" "$pid_file"
        echo "fbserver.sh: no server started by this script is running" >&2
        [ "$1" = stop-if-started ] && exit 0
        exit 1
    fi
    # The guard ends its server when it is told to end; a server left behind
    # (its child, found by parent id) is ended by its own id.
    servers="$(ps -o pid= --ppid "$guard" 2>/dev/null)"
    kill -TERM "$guard" 2>/dev/null
    for _ in $(seq 1 100); do
        alive=0
        for p in $guard $servers; do kill -0 "$p" 2>/dev/null && alive=1; done
        [ "$alive" -eq 0 ] && break
        sleep 0.1
    done
    for p in $servers; do kill -KILL "$p" 2>/dev/null; done
    rm -f "$marker" "$pid_file"
    ;;
env)
    echo "TARNWELL_TEST_SERVER=127.0.0.1"
    echo "TARNWELL_TEST_SYSDBA_PASSWORD='$(password)'"
    echo "TARNWELL_TEST_SERVER_DIR=$server_dir"
    ;;
*)
    echo "usage: fbserver.sh start|stop|stop-if-started|env" >&2
    exit 2
    ;;
esac
