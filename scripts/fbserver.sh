#!/usr/bin/env bash
# Starts or stops a Firebird 3 server on 127.0.0.1:3050 for the tests, without
# systemd. "env" prints the variables the tests read to find it.
set -uo pipefail
marker=/tmp/tarnwell-fbserver.started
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
    mkdir -p /run/firebird3.0 /tmp/firebird
    chown firebird:firebird /run/firebird3.0 /tmp/firebird
    su -s /bin/sh firebird -c '/usr/sbin/fbguard -daemon -forever' || exit 1
    for _ in $(seq 1 100); do
        if listening; then touch "$marker"; exit 0; fi
        sleep 0.1
    done
    echo "fbserver.sh: the server did not start listening on 127.0.0.1:3050" >&2
    exit 1
    ;;
stop|stop-if-started)
    if [ "$1" = stop-if-started ] && [ ! -f "$marker" ]; then exit 0; fi
    pkill -x fbguard 2>/dev/null
    pkill -x firebird 2>/dev/null
    rm -f "$marker"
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
